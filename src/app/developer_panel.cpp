/*
 * Shows a corner button that opens and closes a list of the application manager's developer
 * operations. The button exists from Create on, while the list is built at the first press, since
 * the manager may not exist earlier. Each row keeps an index into the stored operations, and
 * pressing it runs that entry and logs its name.
 */
#include "app/developer_panel.h"

#include "platform/engine.h"
#include "platform/node.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_builder.h"
#include "state/application_manager.h"

namespace mossle {

namespace {
const ButtonLook kToolLook{{0.3f, 0.3f, 0.36f, 0.8f}};
const ButtonLook kOperationLook{{0.42f, 0.55f, 0.7f, 1}};
}  // namespace

DeveloperPanel& DeveloperPanel::Create(Engine& engine) {
    Node& root = engine.CreateNode(Layer::Overlay, "DeveloperPanel");
    root.StretchToParent();
    engine.DontDestroyOnLoad(root);
    auto& panel = root.AddComponent<DeveloperPanel>();
    UiBuilder ui(root);
    ui.Button("btnDeveloper", Bind(&panel, &DeveloperPanel::Toggle), "🛠", {110, 110}, kToolLook)
        .Anchor({0, 0})
        .At({25, 25});
    return panel;
}

void DeveloperPanel::Toggle() {
    // A new list starts hidden, so the same press that builds it also shows it. When building
    // fails the list stays unset, and the next press tries again.
    if (!list_) BuildList();
    if (list_) list_->SetActive(!list_->activeSelf());
}

void DeveloperPanel::BuildList() {
    ApplicationManager* manager = ApplicationManager::instance();
    if (!manager) {
        engine().log().Error("Developer panel: the application manager does not exist yet");
        return;
    }
    operations_ = DeveloperOperations(*manager);
    UiBuilder ui(node());
    // Each row takes 96 units, 84 for the button and 12 for the gap. Three operations give a
    // height of 318 and rows at -20, -116 and -212.
    auto list = ui.Panel("DeveloperOperations", {0.2f, 0.2f, 0.24f, 0.9f},
                         {560, 30.0f + 96.0f * static_cast<float>(operations_.size())});
    list.Anchor({0, 0}).At({30, 160});
    UiBuilder rows = ui.In(list);
    float y = -20;
    for (size_t i = 0; i < operations_.size(); ++i) {
        const std::string& name = operations_[i].name;
        rows.Button("btn" + name, Bind(this, [this, i] { Run(i); }), name, {520, 84}, kOperationLook)
            .Anchor({0.5f, 1})
            .At({0, y});
        y -= 96;
    }
    list.node().SetActive(false);
    list_ = &list.node();
}

void DeveloperPanel::Run(size_t index) {
    if (index >= operations_.size()) return;
    operations_[index].run();
    engine().log().Info("Developer panel: " + operations_[index].name);
}

}  // namespace mossle
