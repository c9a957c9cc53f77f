// The text of a classification and the label read back from it: the
// classification queue writes the best two observations as lines of
// "label - 0.87", the main thread keeps the label alone.
#pragma once

#include "platform/services/ImageClassifier.h"

#include <optional>
#include <string>

namespace vantiro {

struct ClassificationOutcome {
    // The lines to show (a prediction), when the pass found something.
    std::optional<std::string> predictionText;
    // Otherwise the status label's word ("Error", "No Results") and the console line.
    std::optional<std::string> status;
    std::optional<std::string> consoleLine;
};

// What one pass says: the first two observations as "label - 0.87" lines
// joined by a line feed, or the error, or that nothing was found.
ClassificationOutcome describeClassification(const ClassificationResult& result);

// The label of a prediction text: everything before the first "-" or ",",
// without the spaces that stood before it ("daisy - 0.87" gives "daisy",
// "Black-eyed Susan - 0.87" gives "Black").
std::string predictionLabel(const std::string& text);

}  // namespace vantiro
