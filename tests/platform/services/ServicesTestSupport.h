// Temporary folders and sound files made on the spot for the service tests.
#pragma once

#include <filesystem>
#include <string>

namespace vantiro::testing {

// A fresh folder under the system's temporary folder, removed with its contents.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& relative) const { return path_ / relative; }

private:
    std::filesystem::path path_;
};

// A sine tone of `seconds` at 44.1 kHz. The mp3 carries the encoder's
// gapless tag, so it decodes to exactly the samples encoded.
void writeMp3Tone(const std::filesystem::path& file, double seconds, int channels = 1);
void writeWavTone(const std::filesystem::path& file, double seconds, int sampleRate = 22050);

}  // namespace vantiro::testing
