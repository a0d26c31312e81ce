/*
 * Checks how work moves between worker threads and the main thread. A job run by WorkerTasks hands
 * its result to a MainThreadDispatcher through a poster, and the posted work waits until the
 * engine's next Tick runs it on the ticking thread. The other tests cover exceptions, shutdown
 * with jobs still queued, and a poster kept longer than its engine.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/services/main_thread_dispatcher.h"
#include "platform/services/worker_tasks.h"

using namespace mossle;

TEST(WorkerTasks, AJobsResultReachesTheMainThreadOnTheNextFrame) {
    Engine engine;
    auto& dispatcher = engine.Add<MainThreadDispatcher>();
    auto& workers = engine.Add<WorkerTasks>(engine.log());
    std::thread::id mainThread = std::this_thread::get_id();

    std::thread::id jobThread, deliveredOn;
    int delivered = 0;
    auto poster = dispatcher.poster();
    WorkerTask task = workers.Run([&, poster] {
        jobThread = std::this_thread::get_id();
        poster.Post([&] {
            deliveredOn = std::this_thread::get_id();
            delivered = 42;
        });
    });
    // Waiting first makes it sound to read jobThread, which the worker writes, and shows that a
    // finished job alone does not deliver.
    task.Wait();
    EXPECT_NE(jobThread, mainThread);
    EXPECT_EQ(delivered, 0);  // posted, not yet run: nothing runs outside a frame
    engine.Tick(0.016f);
    EXPECT_EQ(delivered, 42);
    EXPECT_EQ(deliveredOn, mainThread);
}

TEST(WorkerTasks, WorkPostedWhileDrainingWaitsForTheNextFrameAndFailuresDoNotStopTheQueue) {
    Engine engine;
    auto& dispatcher = engine.Add<MainThreadDispatcher>();
    std::vector<std::string> order;
    // The exception ends this piece of work alone: its text goes to the log, and the next piece
    // still runs in the same Tick.
    dispatcher.Post([&] { throw std::runtime_error("boom"); });
    dispatcher.Post([&] {
        order.push_back("first");
        dispatcher.Post([&] { order.push_back("second"); });
    });
    engine.Tick(0.016f);
    EXPECT_EQ(order, std::vector<std::string>{"first"});
    EXPECT_TRUE(engine.log().Contains("boom"));
    engine.Tick(0.016f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST(WorkerTasks, ShutdownFinishesQueuedJobsInOrderThenRefusesNewOnes) {
    Logger log;
    std::vector<int> done;
    std::atomic<bool> release{false};
    // Declared outside the block so that its stored exception can be fetched after the workers are
    // gone.
    WorkerTask failing;
    {
        WorkerTasks workers(log);
        // Spins until release is set, so the next two jobs are handed over before this one can
        // finish, and the order in done shows that the queue is kept.
        workers.Run([&] { while (!release) std::this_thread::yield(); done.push_back(1); });
        workers.Run([&] { done.push_back(2); });
        failing = workers.Run([] { throw std::runtime_error("disk full"); });
        release = true;
        workers.WaitIdle();
        EXPECT_EQ(done.size(), 2u);
        workers.Run([&] { done.push_back(3); });
        workers.Shutdown();  // the queued job still runs before the threads end
        EXPECT_THROW(workers.Run([&] { done.push_back(4); }).Get(), std::runtime_error);
    }
    EXPECT_EQ(done, (std::vector<int>{1, 2, 3}));
    EXPECT_THROW(failing.Get(), std::runtime_error);
    EXPECT_TRUE(log.Contains("disk full"));
}

TEST(WorkerTasks, APosterOutlivingTheEngineDropsItsWork) {
    MainThreadDispatcher::Poster poster;
    {
        Engine engine;
        poster = engine.Add<MainThreadDispatcher>().poster();
    }
    bool ran = false;
    poster.Post([&] { ran = true; });  // must neither crash nor run
    EXPECT_FALSE(ran);
}
