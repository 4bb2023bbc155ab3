#include "shell/close_steps.h"

#include "shell/pub_var.h"

#include <utility>
#include <vector>

namespace vmz::shell {

namespace {

struct CloseSteps {
    std::vector<std::pair<QString, std::function<void()>>> steps;
    bool running = false;
    bool done = false;
};

CloseSteps &registry()
{
    static CloseSteps r;
    return r;
}

}  // namespace

void addCloseStep(const QString &name, std::function<void()> step)
{
    CloseSteps &r = registry();
    r.done = false;
    for (auto &entry : r.steps) {
        if (entry.first == name) {
            entry.second = std::move(step);
            return;
        }
    }
    r.steps.emplace_back(name, std::move(step));
}

void closeInOrder()
{
    CloseSteps &r = registry();
    if (r.running || r.done)
        return;
    r.running = true;
    // Copied: a step may register or replace steps while the close runs.
    const auto steps = r.steps;
    for (const auto &entry : steps) {
        try {
            if (entry.second)
                entry.second();
        } catch (...) {
        }
    }
    pv().releaseAll();
    r.running = false;
    r.done = true;
}

void clearCloseSteps()
{
    CloseSteps &r = registry();
    r.steps.clear();
    r.running = false;
    r.done = false;
}

}  // namespace vmz::shell
