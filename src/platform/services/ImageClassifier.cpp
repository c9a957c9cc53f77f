#include "platform/services/ImageClassifier.h"

#include <algorithm>

namespace vantiro {

void sortByConfidence(std::vector<Classification>& observations) {
    std::stable_sort(observations.begin(), observations.end(),
                     [](const Classification& a, const Classification& b) { return a.confidence > b.confidence; });
}

}  // namespace vantiro
