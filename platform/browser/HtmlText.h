#pragma once
// Turns one of the program's own HTML pages into formatted plain text: headings, paragraphs,
// line breaks, list bullets and table cells become line breaks, bullets and tabs; scripts,
// styles and every other tag are dropped, entities decoded. Nothing of the page is run.
#include <string>
#include <string_view>

namespace browser {

struct PageText {
    std::wstring title; // the <title>, empty when none
    std::wstring body;  // lines separated by "\r\n"
};

PageText HtmlToText(std::wstring_view html);

// What an address names, and so what the page view does with it.
enum class AddressKind {
    Web,     // http or https: handed to the user's browser
    Local,   // a page file of the program's page folder: shown in the view
    Refused, // anything else (other schemes, files outside the folder, other file types)
};
// `folder` is the page folder with its trailing backslash. A "file:" address is taken as its
// path. For Local, `path` receives the file's full path.
AddressKind ClassifyAddress(std::wstring_view address, std::wstring_view folder, std::wstring* path = nullptr);

} // namespace browser
