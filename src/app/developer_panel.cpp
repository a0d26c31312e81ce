#include "app/developer_panel.h"

#include "app/ui_helpers.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "state/application_manager.h"

namespace mossle {

using namespace desktop_ui;

DeveloperPanel& DeveloperPanel::Create(Engine& engine) {
    Node& root = engine.CreateNode(Layer::Overlay, "DeveloperPanel");
    root.StretchToParent();
    engine.DontDestroyOnLoad(root);
    auto& panel = root.AddComponent<DeveloperPanel>();
    Button& open = AddButton(root, "btnDeveloper", "🛠", {110, 110}, {0.3f, 0.3f, 0.36f, 0.8f});
    open.node().SetAnchors({0, 0}, {0, 0});
    open.node().SetAnchoredPosition({80, 80});
    open.onClick.AddListener([p = Ref<DeveloperPanel>(&panel)] {
        if (p) p->Toggle();
    });
    return panel;
}

void DeveloperPanel::Toggle() {
    if (!list_) BuildList();
    if (list_) list_->SetActive(!list_->activeSelf());
}

void DeveloperPanel::BuildList() {
    ApplicationManager* manager = ApplicationManager::instance();
    if (!manager) {
        engine().log().Error("Developer panel: the application manager does not exist yet");
        return;
    }
    Node& list = node().CreateUiChild("DeveloperOperations", {560, 100});
    list.SetAnchors({0, 0}, {0, 0});
    list.SetPivot({0, 0});
    list.SetAnchoredPosition({30, 160});
    auto operations = DeveloperOperations(*manager);
    list.SetSizeDelta({560, 30.0f + 96.0f * static_cast<float>(operations.size())});
    AddPanel(list, {0.2f, 0.2f, 0.24f, 0.9f});
    float y = -20;
    for (auto& op : operations) {
        Button& b = AddButton(list, "btn" + op.name, op.name, {520, 84}, {0.42f, 0.55f, 0.7f, 1});
        b.node().SetAnchors({0.5f, 1}, {0.5f, 1});
        b.node().SetPivot({0.5f, 1});
        b.node().SetAnchoredPosition({0, y});
        y -= 96;
        b.onClick.AddListener([run = op.run, name = op.name, this] {
            run();
            engine().log().Info("Developer panel: " + name);
        });
    }
    list.SetActive(false);
    list_ = &list;
}

}  // namespace mossle
