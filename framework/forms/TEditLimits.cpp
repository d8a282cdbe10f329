/*
 * Decides by names and codes alone which controls stay editable. Comma lists are split into names
 * and compared without regard to case. The static rules do not use the stored entries, while
 * AddApprovalEntry gathers from those present when it is called, so it belongs after the other Add
 * calls.
 */
#include "framework/forms/TEditLimits.h"

#include "framework/forms/NameList.h"

namespace orvia {

namespace {

QStringList names(const QString& list) { return SplitNameList(list); }

} // namespace

void TEditLimits::AddApprovalEntry()
{
    QStringList all;
    for (const TEnabledControls& e : m_entries) {
        // An entry already there ends the method before anything is added, so a second call
        // changes nothing.
        if (e.Code.compare(u"EXAMINEREA", Qt::CaseInsensitive) == 0) return;
        if (e.Code.compare(u"IMPORT", Qt::CaseInsensitive) == 0) continue;
        for (const QString& n : names(e.Fields))
            if (!all.contains(n, Qt::CaseInsensitive)) all << n;
    }
    if (!all.isEmpty()) Add(QStringLiteral("EXAMINEREA"), all.join(u','));
}

bool TEditLimits::AppliesToMode(const QString& code, int mode)
{
    const QString c = code.trimmed().toUpper();
    if (c == u"IMPORT" || c == u"EXAMINEREA") return mode == 0;
    if (c == u"XJSP" || c == u"XSSP") return mode == 0 || mode == 1;
    return true;
}

bool TEditLimits::IsBlockingRelation(const QString& code)
{
    static const QStringList free{QStringLiteral("IMPORT"), QStringLiteral("EXAMINEREA"), QStringLiteral("CGFKRELATE"),
                                  QStringLiteral("BANKROLLACCOUNT"), QStringLiteral("OTHERIMPORT")};
    // Blocking is the default: a code not listed here forbids new rows.
    return !free.contains(code.trimmed().toUpper());
}

QStringList TEditLimits::EditableNames(const QStringList& fieldLines)
{
    if (fieldLines.isEmpty()) return {};
    QStringList out;
    // The first line sets order and spelling: "A,B" and "b,C" leave "B".
    for (const QString& n : names(fieldLines.first())) {
        bool everywhere = true;
        for (int i = 1; i < fieldLines.size() && everywhere; ++i)
            everywhere = names(fieldLines[i]).contains(n, Qt::CaseInsensitive);
        if (everywhere && !out.contains(n, Qt::CaseInsensitive)) out << n;
    }
    return out;
}

} // namespace orvia
