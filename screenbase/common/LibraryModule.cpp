// Compiled into each screen-base library: registers its templates so dialogs of its classes find them.
#include "screenbase/common/LibraryModule.h"

#include "platform/framework/Framework.h"
#include "screenbase/common/PaneControls.h"

namespace {
HINSTANCE g_module = nullptr;
}

HINSTANCE ScreenLibraryModule()
{
    // Asked for before every template of the library is created: the classes it names exist then.
    screenbase::RegisterTemplateClasses();
    return g_module;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = module;
        AfxRegisterResourceModule(module);
    } else if (reason == DLL_PROCESS_DETACH) {
        AfxUnregisterResourceModule(module);
    }
    return TRUE;
}
