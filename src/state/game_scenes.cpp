#include "state/game_scenes.h"

#include "platform/node.h"
#include "state/application_manager.h"
#include "state/game_information.h"
#include "state/splash_screen_controller.h"

namespace mossle {

void RegisterGameScenes(Engine& engine, GameScenes scenes) {
    auto singletons = std::make_shared<std::vector<SingletonTemplate>>(std::move(scenes.singletonObjects));
    engine.RegisterScene({kSplashScreenBuildIndex, "SplashScreen", [singletons](Engine& e) {
                              e.CreateNode(Layer::World, "AutoLoadSingleTonObjects")
                                  .AddComponent<AutoLoadSingleTonObjects>(*singletons);
                              e.CreateNode(Layer::Canvas, "SplashScreen").AddComponent<SplashScreenController>();
                          }});
    engine.RegisterScene({kPlayScreenBuildIndex, "PlayScreen", std::move(scenes.buildPlayScreen)});
}

SingletonTemplate GameInformationTemplate(std::string contentDir) {
    return [contentDir](Engine& engine) {
        std::vector<ContentProblem> problems;
        GameContent content = LoadGameContent(contentDir, &problems);
        SceneSettings settings = LoadSceneSettings(contentDir, &problems);
        for (auto& problem : problems) engine.log().Error(problem.ToString());
        engine.CreateNode(Layer::World, "GameInformation").AddComponent<GameInformation>(std::move(content), std::move(settings));
    };
}

SingletonTemplate ApplicationManagerTemplate() {
    return [](Engine& engine) { engine.CreateNode(Layer::World, "ApplicationManager").AddComponent<ApplicationManager>(); };
}

std::vector<SingletonTemplate> DefaultSingletonObjects(const std::string& contentDir) {
    return {GameInformationTemplate(contentDir), ApplicationManagerTemplate()};
}

}  // namespace mossle
