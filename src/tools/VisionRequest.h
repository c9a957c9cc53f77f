// The request every classification pass performs: which classifier, and how
// the camera image is fitted to it (the largest centred square).
#pragma once

#include "platform/services/ImageClassifier.h"

namespace vantiro {

enum class ImageCropAndScale { centreCrop = 0 };

struct VisionRequest {
    // The platform's classifier; the platform outlives the controller and
    // with it the classification queue that uses this.
    ImageClassifier* classifier = nullptr;
    ImageCropAndScale cropAndScale = ImageCropAndScale::centreCrop;
};

}  // namespace vantiro
