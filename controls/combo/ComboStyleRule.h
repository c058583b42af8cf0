#pragma once
// Style rules of the multi-column combo box: a rule compares one cell of a row with one or two
// operands and, when it holds, gives the row its own font.

#include "controls/buttons/AutoFont.h"
#include "controls/combo/MCCell.h"

#include <memory>
#include <vector>

struct ComboStyleRule {
    enum Comparison {
        Default = 0,
        Equal = 1,
        NotEqual = 2,
        Greater = 3,
        Less = 4,
        GreaterOrEqual = 5,
        LessOrEqual = 6,
        Between = 7,
        NotBetween = 8,
        Contains = 9,
        NotContains = 10,
    };

    int column = 0;
    int comparison = Default;
    std::unique_ptr<CMCCell> first;
    std::unique_ptr<CMCCell> second;
    std::unique_ptr<CAutoFont> font;
    CString faceName = L"굴림";
    int height = -12;
    BYTE bold = 0;
    BYTE italic = 0;
    BYTE underline = 0;
    BYTE strikeOut = 0;
    // Set when an attribute changes; the font is rebuilt before the rule is next used.
    BYTE fontChanged = 1;
};

// Whether the rule's comparison holds for the value; false without a value or a first operand.
bool RuleMatches(const CMCCell* value, const ComboStyleRule& rule);

// Rebuilds the rule's font from its attributes and clears the changed flag.
void BuildRuleFont(ComboStyleRule& rule);

// The rule that styles a row whose cells the rule columns read: the first matching comparison
// rule, else the last default rule, else none. Missing cells are created empty.
ComboStyleRule* ChooseRowRule(std::vector<std::unique_ptr<ComboStyleRule>>& rules, CMCRow& row);
