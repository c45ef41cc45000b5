// SPDX-License-Identifier: MIT
#pragma once
// Handler hooks: code that runs around one of the form's handlers (a control's Click, the form's
// KeyDown or Load) while the hook lives. The hook gets the handler it replaced and decides when,
// and whether, to call it; the handler is put back when the hook goes (so hooks on one handler
// go in the reverse order they came).
//
//     Hook<> log(form.Check1.onClick, [&](const auto& click) { seen++; click(); });
//     Hook<std::int16_t, std::int16_t> keys(form.onKeyDown,
//         [&](const auto& keyDown, std::int16_t code, std::int16_t shift) { ... });

#include <functional>

template <class... Args>
class Hook {
public:
    using Handler = std::function<void(Args...)>;
    using Around = std::function<void(const Handler& original, Args... args)>;

    Hook(Handler& slot, Around around) : slot_(slot), original_(slot), around_(std::move(around)) {
        slot_ = [this](Args... args) { around_(original_, args...); };
    }
    ~Hook() { slot_ = original_; }
    Hook(const Hook&) = delete;
    Hook& operator=(const Hook&) = delete;

private:
    Handler& slot_;
    Handler original_;
    Around around_;
};
