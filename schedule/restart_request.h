#pragma once

// Asks for the companion service to be restarted soon, so that it reads the
// task file again; the main window's one-shot restart timer serves it.
class RestartRequest {
public:
    virtual ~RestartRequest() = default;
    virtual void requestRestart() = 0;
};
