#pragma once
// BackgroundQueue: reads photo files one at a time off the main thread and hands each picture back on it.
//
// Rules: QueueTaskLoadImage appends a read; the queue starts it when no read is running. The read (file
// and decoding) runs as one of the engine's worker tasks; its answer, the texture or none when the file is
// missing, unreadable or no image, always comes back through the main-thread dispatcher, where the task's
// onFinished runs, and only then does the next read start. The queue and the isLoading flag are shared
// with the worker and touched only under the lock. RemoveTask takes away queued reads of a path (a running
// one is not stopped) and tells whether it took any. After the owner is gone, answers still under way do
// nothing. onFinished runs on the main thread.

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/render/texture.h"

namespace mossle {

class BackgroundQueue {
public:
    // Reads a file into a texture, or none (filling `error`); runs on the worker thread.
    using Reader = std::function<std::optional<Texture>(const std::string& path, std::string* error)>;
    // Runs a job on a worker thread.
    using Runner = std::function<void(std::function<void()>)>;
    // Queues work for the main thread's next frame.
    using Poster = std::function<void(std::function<void()>)>;
    using Finished = std::function<void(std::optional<Texture>, const std::string& error)>;

    struct LoadImageTask {
        std::string id;  // the path
        Finished onFinished;
    };

    BackgroundQueue(Reader reader, Runner runner, Poster poster);
    ~BackgroundQueue();
    BackgroundQueue(const BackgroundQueue&) = delete;
    BackgroundQueue& operator=(const BackgroundQueue&) = delete;

    void QueueTaskLoadImage(const std::string& uri, Finished onFinished);
    // True when queued reads of `uri` were taken away.
    bool RemoveTask(const std::string& uri);
    void RemoveAllTask();

    bool isLoading() const;
    size_t queuedCount() const;

private:
    // What the worker's job and its answer share with the queue; the three functions never change.
    struct Shared {
        Reader reader;
        Runner runner;
        Poster poster;
        std::mutex key;
        std::deque<LoadImageTask> queue;
        bool isLoading = false;
        bool alive = true;  // false once the queue is gone: answers still under way do nothing
    };
    static void DequeueAndLoad(const std::shared_ptr<Shared>& shared);

    std::shared_ptr<Shared> shared_;
};

}  // namespace mossle
