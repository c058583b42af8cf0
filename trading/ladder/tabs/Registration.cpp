#include "trading/ladder/frame/LadderPlugins.h"
#include "trading/ladder/tabs/LadderTabs.h"

void RegisterLadderTabPages()
{
    SetLadderTabPages(1201, {LadderTabClass<CVEXAL1201Page1_1>(), LadderTabClass<CVEXAL1201Page1_2>(),
                             LadderTabClass<CVEXAL1201Page1_3>()});
    SetLadderTabPages(2101, {LadderTabClass<CVEXAL2101Page1_1>(), LadderTabClass<CVEXAL2101Page1_2>(),
                             LadderTabClass<CVEXAL2101Page1_3>(), LadderTabClass<CVEXAL2101Page1_4>()});
}
