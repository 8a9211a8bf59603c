#pragma once

#include "app_error.h"

#include <QString>
#include <dlfcn.h>

// A library opened at first use instead of at exec, and its functions found
// by name; the callers word the errors the user reads.
namespace LoadedLibrary {

// Kept open for the whole run: threads a library starts run its code until the process ends.
inline void* open(const char* soname, const QString& notLoaded)
{
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        throw AppError(QStringLiteral("%1: %2").arg(notLoaded, QString::fromLocal8Bit(dlerror())));
    return library;
}

template <typename Function>
void find(void* library, Function& function, const char* name, const QString& what)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function)
        throw AppError(QStringLiteral("%1 has no %2").arg(what, QString::fromLatin1(name)));
}

}
