#include "start_up.h"

#include "app_error.h"
#include "error_loop.h"
#include "message_box.h"
#include "t_form_list.h"
#include "t_form_main.h"

#include <cstdlib>

void startPlayer(TForm_main& form, TForm_list& list, const QStringList& arguments, ErrorLoop& errors)
{
    errors.run([&] { form.FormCreate(arguments); });
    form.show();
    const auto& launch = form.launch().parameters();
    list.FormCreate(launch ? launch->playlist : QString());
    form.armLaunch();
}

void relaunchPlayer(TForm_main& form, TForm_list& list, const QString& commandLine, ErrorLoop& errors)
{
    bool taken = false;
    errors.run([&] {
        form.takeLaunch(commandLine);
        taken = true;
    });
    if (!taken)
        return;
    list.cancelLaunchCountdown();
    // A playlist that cannot be imported is reported; the launch plays what loaded, as at start.
    errors.run([&] { list.loadStartPlaylist(form.launch().parameters()->playlist); });
    form.armLaunch();
}

int runReporting(MessageBox& messages, const std::function<int()>& run)
{
    try {
        return run();
    } catch (const AppError& error) {
        messages.show(error.message());
    } catch (const std::exception& error) {
        messages.show(QString::fromLocal8Bit(error.what()));
    }
    return EXIT_FAILURE;
}
