#include "font_warm_up.h"

#include <fontconfig/fontconfig.h>

void FontWarmUp::start()
{
    if (!reading.joinable())
        reading = std::thread([] { FcInit(); });
}

void FontWarmUp::wait()
{
    if (reading.joinable())
        reading.join();
}
