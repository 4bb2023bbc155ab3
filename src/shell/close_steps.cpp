#include "shell/close_steps.h"

#include "shell/pub_var.h"

#include <utility>
#include <vector>

namespace vmz::shell {

namespace {

struct CloseSteps {
    std::vector<std::pair<QString, std::function<void()>>> steps;
    bool running = false;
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
    if (r.running)
        return;
    r.running = true;
    // Taken out first: each step runs once, and a step may register others meanwhile.
    const auto steps = std::move(r.steps);
    r.steps.clear();
    for (const auto &entry : steps) {
        try {
            if (entry.second)
                entry.second();
        } catch (...) {
        }
    }
    pv().releaseAll();
    r.running = false;
}

void clearCloseSteps()
{
    CloseSteps &r = registry();
    r.steps.clear();
    r.running = false;
}

}  // namespace vmz::shell
