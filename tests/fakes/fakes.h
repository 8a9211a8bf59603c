#pragma once

// Test doubles of the platform interfaces: each records what it was asked and
// answers as the test says.

#include "app_error.h"
#include "clock.h"
#include "file_dialogs.h"
#include "media_device.h"
#include "message_box.h"
#include "output_volume.h"
#include "power.h"
#include "qt_print.h"
#include "service_manager.h"
#include "shell.h"
#include "sleep_inhibitor.h"
#include "timer_switch.h"
#include "user_linger.h"
#include "waiter.h"

#include <QSet>
#include <QStringList>
#include <deque>
#include <functional>

class FakeMediaDevice : public MediaDevice {
public:
    QSet<QString> unopenable;      // paths whose open fails
    QStringList log;               // "open <path>", "play", "close", ...
    QString openPath;
    MediaMode currentMode = MediaMode::NotReady;
    qint64 currentPosition = 0;
    qint64 currentLength = 0;

    void open(const QString& path) override
    {
        close();
        log << "open " + path;
        if (unopenable.contains(path))
            throw AppError("Cannot open " + path);
        openPath = path;
        currentMode = MediaMode::Stopped;
        currentPosition = 0;
    }
    void prepare(const QString& path) override { log << "prepare " + path; }
    void close() override
    {
        if (openPath.isEmpty())
            return;
        log << "close";
        openPath.clear();
        currentMode = MediaMode::NotReady;
    }
    bool isOpen() const override { return !openPath.isEmpty(); }
    void play() override { requireOpen("play"); currentMode = MediaMode::Playing; }
    void pauseToggle() override
    {
        requireOpen("pause");
        if (currentMode == MediaMode::Playing)
            currentMode = MediaMode::Paused;
        else if (currentMode == MediaMode::Paused)
            currentMode = MediaMode::Playing;
    }
    void stop() override { requireOpen("stop"); currentMode = MediaMode::Stopped; }
    void seek(qint64 positionMs) override
    {
        requireOpen("seek " + QString::number(positionMs));
        currentPosition = positionMs;
    }
    MediaMode mode() const override { return currentMode; }
    qint64 position() const override { return currentPosition; }
    qint64 length() const override { return currentLength; }

    // The clip plays to its end: it stays open and reports stopped.
    void finish() { currentMode = MediaMode::Stopped; }

private:
    void requireOpen(const QString& what)
    {
        log << what;
        if (!isOpen())
            throw AppError("No MCI device open");
    }
};

class FakeOutputVolume : public OutputVolume {
public:
    quint32 value = 0xFFFFFFFF;
    QList<quint32> writes;
    quint32 read() const override { return value; }
    void write(quint32 packed) override
    {
        value = packed;
        writes << packed;
    }
};

class FakeMessageBox : public MessageBox {
public:
    QStringList shown;
    void show(const QString& text) override { shown << text; }
};

class FakeFileDialogs : public FileDialogs {
public:
    QStringList chosenFiles;
    QString chosenFile;
    QList<FileDialogRequest> requests;
    QStringList openFiles(const FileDialogRequest& request) override
    {
        requests << request;
        return chosenFiles;
    }
    QString openFile(const FileDialogRequest& request) override
    {
        requests << request;
        return chosenFile;
    }
    QString saveFile(const FileDialogRequest& request) override
    {
        requests << request;
        return chosenFile;
    }
};

class FakeShell : public Shell {
public:
    QStringList opened;
    QStringList started;   // "program arg1 arg2"
    void open(const QString& target) override { opened << target; }
    void startProgram(const QString& program, const QStringList& arguments) override
    {
        started << (QStringList{program} + arguments).join(' ');
    }
};

class FakeServiceManager : public ServiceManager {
public:
    bool managerOpens = true;
    bool serviceOpens = true;
    bool stopAccepted = true;
    bool startSucceeds = true;
    std::deque<std::optional<ServiceState>> states;   // answers to queryState, in order; then Running
    QStringList log;

    bool openManager() override { log << "openManager"; return managerOpens; }
    bool openService() override { log << "openService"; return serviceOpens; }
    bool stop() override { log << "stop"; return stopAccepted; }
    bool start() override { log << "start"; return startSucceeds; }
    std::optional<ServiceState> queryState() override
    {
        log << "query";
        if (states.empty())
            return ServiceState::Running;
        auto state = states.front();
        states.pop_front();
        return state;
    }
};

// Sees, through `state`, what had been done when the manager was first reached.
class WatchingServiceManager : public FakeServiceManager {
public:
    std::function<QString()> state;
    QStringList seen;
    bool openManager() override
    {
        if (state)
            seen << state();
        return FakeServiceManager::openManager();
    }
};

// Time passes only in its sleeps.
class FakeWaiter : public Waiter {
public:
    QStringList* log = nullptr;   // shared with another fake to see the order
    QList<int> sleeps;
    int pumps = 0;
    qint64 clock = 0;
    qint64 nowMs() const override { return clock; }
    void sleep(int ms) override
    {
        clock += ms;
        sleeps << ms;
        if (log)
            *log << "sleep " + QString::number(ms);
    }
    void processEvents() override
    {
        ++pumps;
        if (log)
            *log << "pump";
    }
};

class FlagTimerSwitch : public TimerSwitch {
public:
    bool on = false;
    void setEnabled(bool enabled) override { on = enabled; }
    bool isEnabled() const override { return on; }
};

class FakePower : public Power {
public:
    QList<PowerAction> performed;
    QStringList* log = nullptr;   // shared with another fake to see the order: "power <name>"
    void perform(PowerAction action) override
    {
        performed << action;
        if (log)
            *log << "power " + powerActionName(int(action));
    }
};

class FakeSleepInhibitor : public SleepInhibitor {
public:
    QStringList calls;            // "hold <reason>", "release"
    QStringList* log = nullptr;   // shared with another fake to see the order
    bool held = false;
    void hold(const QString& reason) override
    {
        if (held)
            return;
        held = true;
        note("hold " + reason);
    }
    void release() override
    {
        if (!held)
            return;
        held = false;
        note("release");
    }
    bool holding() const override { return held; }

private:
    void note(const QString& call)
    {
        calls << call;
        if (log)
            *log << call;
    }
};

// Time passes only when the test moves it.
class FakeClock : public Clock {
public:
    QDateTime current;
    QDateTime now() const override { return current; }
};

// logind's word of the user's lingering, as the test sets it; counts the asks.
class FakeUserLinger : public UserLinger {
public:
    std::optional<bool> answer;   // none: logind cannot be asked
    mutable int asked = 0;
    std::optional<bool> lingers() const override
    {
        ++asked;
        return answer;
    }
};
