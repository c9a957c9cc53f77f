#include "platform/services/PlantFeatures.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

namespace vantiro {

namespace {

constexpr int kHueBins = 12, kSaturationBins = 4;

}  // namespace

std::vector<float> plantFeatures(const std::uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return {};
    // OpenCV only reads the pixels through this header; it never writes them.
    const cv::Mat picture(height, width, CV_8UC4, const_cast<std::uint8_t*>(rgba));
    cv::Mat small, bgr, grey, hsv;
    cv::resize(picture, small, cv::Size(kPlantFeatureSide, kPlantFeatureSide), 0, 0, cv::INTER_AREA);
    cv::cvtColor(small, bgr, cv::COLOR_RGBA2BGR);
    cv::cvtColor(bgr, grey, cv::COLOR_BGR2GRAY);
    cv::cvtColor(bgr, hsv, cv::COLOR_BGR2HSV);

    // 32 x 32 window, 16 x 16 blocks moving by 8, 8 x 8 cells, 9 orientations: 324 numbers.
    const cv::HOGDescriptor hog(cv::Size(kPlantFeatureSide, kPlantFeatureSide), cv::Size(16, 16), cv::Size(8, 8),
                                cv::Size(8, 8), 9);
    std::vector<float> features;
    hog.compute(grey, features);

    // Hue by saturation, as fractions of the picture: the light may change,
    // a leaf stays green.
    const int channels[] = {0, 1};
    const int bins[] = {kHueBins, kSaturationBins};
    const float hueRange[] = {0.0f, 180.0f}, saturationRange[] = {0.0f, 256.0f};
    const float* ranges[] = {hueRange, saturationRange};
    cv::Mat histogram;
    cv::calcHist(&hsv, 1, channels, cv::Mat(), histogram, 2, bins, ranges);
    histogram /= static_cast<double>(kPlantFeatureSide * kPlantFeatureSide);
    for (int h = 0; h < kHueBins; ++h) {
        for (int s = 0; s < kSaturationBins; ++s) features.push_back(histogram.at<float>(h, s));
    }
    return features;
}

}  // namespace vantiro
