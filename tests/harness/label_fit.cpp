/*
 * Measures each text under a node against its rect and returns a description of those that do not
 * fit. Empty labels, labels without a rect and, unless asked for, hidden ones are skipped.
 */
#include "harness/label_fit.h"

namespace mossle::testing {

std::vector<std::string> OverflowingLabels(Node& root, const LabelFit& fit) {
    std::vector<std::string> out;
    for (Text* text : root.GetComponentsInChildren<Text>(fit.includeHidden)) {
        if (text->text.empty() || !text->node().hasRect()) continue;
        if (!fit.includeHidden && !text->node().activeInHierarchy()) continue;
        const Vec2 box = text->node().RectSize();
        const int lines = text->lineCount();
        // Two units of slack: a box 40 high takes text up to 42.
        const bool tooTall = text->preferredHeight() > box.y + 2;
        const bool wrapped = fit.mayWrap && !fit.mayWrap(*text) && lines > 1;
        // A label free to wrap that runs over several lines is judged by height alone.
        const bool tooWide = (lines <= 1 || (fit.mayWrap && !fit.mayWrap(*text))) && text->preferredWidth() > box.x + 2;
        if (tooTall || wrapped || tooWide)
            out.push_back(text->node().Path() + " \"" + text->text + "\" " + std::to_string(text->preferredWidth()) + "x" +
                          std::to_string(text->preferredHeight()) + " in " + std::to_string(box.x) + "x" +
                          std::to_string(box.y) + (wrapped ? " on " + std::to_string(lines) + " lines" : ""));
    }
    return out;
}

}  // namespace mossle::testing
