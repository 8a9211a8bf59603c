#pragma once

#include "auto_close_panel.h"
#include "built_in_skin.h"
#include "companion_service.h"
#include "daily_auto_play.h"
#include "error_loop.h"
#include "fakes.h"
#include "player_fade_in.h"
#include "player_launch.h"
#include "player_over_fakes.h"
#include "skin_engine.h"
#include "start_up.h"
#include "t_form_list.h"
#include "t_form_main.h"
#include "task_file.h"
#include "task_list_page.h"
#include "window_fakes.h"

// Both windows as the program makes them, with the task and auto-close pages'
// parts, wired by the program's own `connectWindows`, over fakes.
struct ProgramWindows : PlayerOverFakes<> {
    FakeShell shell;
    FakeServiceManager manager;
    FakeWaiter waiter;
    CompanionService companion{manager, shell, waiter, dir.path()};
    FakeMessageBox messages;
    ErrorLoop errors{messages};
    FakeClock clock;
    FakePower power;
    Player player{playerParts(), dir.filePath("auto.ini")};
    TSkinEngine skin;
    bool skinLoaded = (loadBuiltInSkin(skin), true);
    PlayerLaunch launch{player};
    TForm_main form{{player, launch, skin, shell, companion, errors, dir.filePath("help.html")}};
    TaskFile taskFile{dir.path()};
    TaskListPage tasks{taskFile, form};
    PlayerFadeIn fadeIn{player};
    DailyAutoPlay daily{IniFile(dir.filePath("auto.ini")), fadeIn, companion};
    AutoCloseParts autoClose{dir.filePath("auto.ini"), form, clock, {player, power, [] {}}};
    TForm_list list{{{playlist, pool, files, dialogs, player}, skin, shell, companion, errors, dir.path(), daily,
                     &tasks, &autoClose}};
    bool connected = (connectWindows(form, player, launch, list, list, errors), true);
};
