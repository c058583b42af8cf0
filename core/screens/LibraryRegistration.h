#pragma once
// A screen library's registration, checked against the catalogue's library column: a library
// adds only the numbers whose row names it.
#include "core/screens/ScreenCatalogue.h"
#include "core/screens/ScreenHost.h"

#include <functional>
#include <string>
#include <utility>

// `library` must be the one the catalogue row of `screen` names. A number with no row or another
// library's row is refused, told to the log and left as it was; false then.
bool RegisterLibraryScreen(screens::ScreenLibrary library, int screen, ScreenCreator creator);
// Where refused registrations are told (the program's log); none by default.
void SetScreenCreatorLog(std::function<void(const std::wstring&)> log);

// A library's Register(number, creator), checked against `library`.
inline auto LibraryRegistrar(screens::ScreenLibrary library)
{
    return [library](int screen, ScreenCreator creator) {
        return RegisterLibraryScreen(library, screen, std::move(creator));
    };
}
