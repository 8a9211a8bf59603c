#pragma once

#include <QString>
#include <functional>
#include <type_traits>
#include <utility>

class MessageBox;

// Where an error raised by a command or a timer tick ends: its message is shown
// in a message box once the event at hand is done, and the program goes on.
// No error may unwind through Qt's own code, so every connection to a command
// goes through `guard`.
class ErrorLoop {
public:
    explicit ErrorLoop(MessageBox& messages);

    // Runs the command; an error it raises is reported instead of thrown.
    void run(const std::function<void()>& command);
    // The message box comes up from the event loop, not inside the handler.
    void report(const QString& message);

    // A slot that runs `command` through run(), with the signal's arguments
    // when it takes them.
    template <typename Command>
    auto guard(Command command)
    {
        return [this, command = std::move(command)](auto&&... args) {
            run([&] { call(command, std::forward<decltype(args)>(args)...); });
        };
    }

private:
    // A function template, not a branch in the lambda above: clang checks a
    // nested lambda's discarded branch too when it does not use the arguments.
    template <typename Command, typename... Args>
    static void call(const Command& command, Args&&... args)
    {
        if constexpr (std::is_invocable_v<const Command&, Args...>)
            command(std::forward<Args>(args)...);
        else
            command();
    }

    MessageBox& messages;
};
