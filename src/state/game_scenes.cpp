/*
 * Registers the splash and main scenes with the engine and makes the templates that create the
 * configuration and the application manager. The splash scene hands the service list to the
 * start-up object and then shows the title view; the main scene reloads the state if asked, then
 * runs the builder it was given.
 */
#include "state/game_scenes.h"

#include "platform/node.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/application_manager.h"
#include "state/data_manager.h"
#include "state/game_information.h"
#include "state/splash_screen_controller.h"

namespace mossle {

namespace {
// What the player sees for the moment the services take to come up: the game's name over a sprout.
void BuildSplashView(Node& splash) {
    splash.StretchToParent();
    Node& sprout = splash.CreateUiChild("imgSprout", {260, 260});
    sprout.SetAnchoredPosition({0, 60});
    // Without a sprite library the sprout node stays empty and the title still shows.
    if (auto* sprites = splash.engine().TryGet<SpriteLibrary>()) sprout.AddComponent<Image>(sprites->Get("emoji:🌱"));
    Node& title = splash.CreateUiChild("txtTitle", {900, 160});
    title.SetAnchoredPosition({0, -160});
    auto& text = title.AddComponent<Text>("Mossle");
    text.fontSize = 110;
    text.fontStyle = FontStyle::Bold;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = {0.36f, 0.31f, 0.29f, 1};
}
}  // namespace

void RegisterGameScenes(Engine& engine, GameScenes scenes) {
    // The scene's builder shares this list and passes it on without moving from it, so it is still
    // complete if the splash scene is built again.
    auto singletons = std::make_shared<std::vector<SingletonTemplate>>(std::move(scenes.singletonObjects));
    engine.RegisterScene({kSplashScreenBuildIndex, "SplashScreen", [singletons](Engine& e) {
                              e.CreateNode(Layer::World, "AutoLoadSingleTonObjects")
                                  .AddComponent<AutoLoadSingleTonObjects>(*singletons);
                              Node& splash = e.CreateNode(Layer::Canvas, "SplashScreen");
                              BuildSplashView(splash);
                              splash.AddComponent<SplashScreenController>();
                          }});
    // A garden brought in is loaded here, after the old main scene is gone and before the new one reads it.
    engine.RegisterScene({kPlayScreenBuildIndex, "PlayScreen", [build = std::move(scenes.buildPlayScreen)](Engine& e) {
                              DataManager::ReloadIfAsked();
                              if (build) build(e);
                          }});
}

SingletonTemplate GameInformationTemplate(std::string contentDir) {
    return [contentDir](Engine& engine) {
        // Takes the content read ahead of time when there is some; otherwise both files are read
        // here, on the calling thread.
        auto* ahead = engine.TryGet<ContentLoadedAhead>();
        LoadedContent loaded = ahead && ahead->loaded ? std::move(*ahead->loaded) : LoadContent(contentDir);
        // What remains after the move is an emptied record. Clearing it makes a later run of this
        // template read the files again instead of taking that.
        if (ahead) ahead->loaded.reset();
        // Content problems are logged and do not stop the start: the configuration is created from
        // whatever was read.
        for (auto& problem : loaded.problems) engine.log().Error(problem.ToString());
        engine.CreateNode(Layer::World, "GameInformation")
            .AddComponent<GameInformation>(std::move(loaded.content), std::move(loaded.settings));
    };
}

SingletonTemplate ApplicationManagerTemplate() {
    return [](Engine& engine) { engine.CreateNode(Layer::World, "ApplicationManager").AddComponent<ApplicationManager>(); };
}


}  // namespace mossle
