/*
 * Turns one classification result into display text and later cuts the plain label back out of
 * that text. The two functions share a format: describeClassification writes "- " before each
 * confidence, and predictionLabel relies on that dash to find where the label ends.
 */
#include "tools/ClassificationText.h"

#include <algorithm>
#include <cstdio>

namespace vantiro {

ClassificationOutcome describeClassification(const ClassificationResult& result) {
    ClassificationOutcome outcome;
    if (const auto* error = std::get_if<ClassificationError>(&result)) {
        outcome.status = "Error";
        outcome.consoleLine = "Error: " + error->message;
        return outcome;
    }
    const auto& observations = std::get<std::vector<Classification>>(result);
    if (observations.empty()) {
        outcome.status = "No Results";
        outcome.consoleLine = "No results";
        return outcome;
    }
    std::string text;
    // The list is not sorted here, so the two shown are simply the first two in the order
    // received.
    const std::size_t shown = std::min<std::size_t>(observations.size(), 2);
    for (std::size_t i = 0; i < shown; ++i) {
        char confidence[32];
        std::snprintf(confidence, sizeof confidence, "- %.2f", static_cast<double>(observations[i].confidence));
        if (i > 0) text += '\n';
        text += observations[i].identifier + " " + confidence;
    }
    outcome.predictionText = std::move(text);
    return outcome;
}

std::string predictionLabel(const std::string& text) {
    // Without a separator the whole text is the label. A second line is dropped too, since the
    // first line's dash comes before it.
    std::string label = text.substr(0, text.find_first_of("-,"));
    // Only the spaces before the cut go: a label cut inside a word keeps
    // every letter it has.
    while (!label.empty() && (label.back() == ' ' || label.back() == '\t')) label.pop_back();
    return label;
}

}  // namespace vantiro
