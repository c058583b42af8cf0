#include "controls/combo/ComboStyleRule.h"

bool RuleMatches(const CMCCell* value, const ComboStyleRule& rule)
{
    if (!value || !rule.first)
        return false;
    // Values compare as their sort keys: integers zero-filled to ten digits order as numbers.
    const CString v = value->GetSortKey();
    const CString a = rule.first->GetSortKey();
    const CString b = rule.second ? rule.second->GetSortKey() : CString();
    const int c = v.Compare(a);
    switch (rule.comparison) {
    case ComboStyleRule::Equal:
        return c == 0;
    case ComboStyleRule::NotEqual:
        return c != 0;
    case ComboStyleRule::Greater:
        return c > 0;
    case ComboStyleRule::Less:
        return c < 0;
    case ComboStyleRule::GreaterOrEqual:
        return c >= 0;
    case ComboStyleRule::LessOrEqual:
        return c <= 0;
    case ComboStyleRule::Between:
        return c >= 0 && v.Compare(b) <= 0;
    case ComboStyleRule::NotBetween:
        return !(c >= 0 && v.Compare(b) <= 0);
    case ComboStyleRule::Contains:
        return v.Find(a.GetString()) >= 0;
    case ComboStyleRule::NotContains:
        return v.Find(a.GetString()) < 0;
    default:
        return false;
    }
}

void BuildRuleFont(ComboStyleRule& rule)
{
    rule.font.reset();
    LOGFONTW lf{};
    lf.lfHeight = rule.height;
    lf.lfWeight = rule.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = rule.italic;
    lf.lfUnderline = rule.underline;
    lf.lfStrikeOut = rule.strikeOut;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = FF_SWISS;
    lstrcpynW(lf.lfFaceName, rule.faceName.GetString(), LF_FACESIZE);
    rule.font = std::make_unique<CAutoFont>(lf);
    rule.fontChanged = 0;
}

ComboStyleRule* ChooseRowRule(std::vector<std::unique_ptr<ComboStyleRule>>& rules, CMCRow& row)
{
    ComboStyleRule* fallback = nullptr;
    for (auto& rule : rules) {
        if (rule->comparison == ComboStyleRule::Default) {
            fallback = rule.get();
            continue;
        }
        if (rule->column < 0)
            continue;
        CMCCell* cell = row.GetOrCreateCell(rule->column);
        if (RuleMatches(cell, *rule))
            return rule.get();
    }
    return fallback;
}
