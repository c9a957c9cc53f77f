#!/usr/bin/env bash
# Installs the pinned three.js into this folder (node_modules stays here and
# out of git). Needs node and npm; only the peer comparison uses them.
set -euo pipefail
cd "$(dirname "$0")"
if [ -f package-lock.json ]; then npm ci --no-audit --no-fund; else npm install --no-audit --no-fund; fi
