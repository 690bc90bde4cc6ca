#pragma once

#include <functional>
#include <span>

namespace qorvan::platform::engine {

// A piece of independent work; false means "stop here": nothing after it needs to happen.
using Task = std::function<bool()>;

// Runs the tasks as if one after the other, in order, up to and including the first that returns
// false; but on the calling thread and a few helper threads at once. Tasks must not share
// mutable state. What a task logs is written on the calling thread once all are done, in task
// order, and only for the tasks the sequential run would have reached, so the log is the same
// as a sequential run's. Returns the index of the first task that returned false, or the
// number of tasks.
size_t RunInOrder(std::span<const Task> tasks);

}  // namespace qorvan::platform::engine
