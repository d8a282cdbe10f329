/*
 * Keeps a set of subject numbers that may be neither added nor taken back. LoadUsed fills it in
 * two passes: the roots of the subjects found in TCC002 or TCC003, then every subject under those
 * roots. The two overrides ask the base class first and then look the id up, so the set is only as
 * fresh as the last LoadUsed.
 */
#include "modules/ledger/chart/TSelectSubjecDlg.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

namespace orvia::modules::ledger {

namespace {

// "/1/5/8/" gives "1"; an empty path gives an empty string.
QString rootOf(const QString& noPath) { return noPath.section(u'/', 0, 0, QString::SectionSkipEmpty); }

} // namespace

TSelectSubjecDlg::TSelectSubjecDlg(QWidget* parent) : TSelectDialog(parent) { setObjectName(QStringLiteral("SelectSubjecDlg")); }

void TSelectSubjecDlg::LoadUsed(TADOConnection& connection)
{
    m_used.clear();
    QSet<QString> roots;
    auto named = bills::openRows(connection, QStringLiteral("SELECT DISTINCT NoPath FROM TAF134 WHERE SubjectNo IN (SELECT SubjectNo FROM TCC002) "
                                                            "OR SubjectNo IN (SELECT SubjectNo FROM TCC003)"));
    for (named->First(); !named->Eof(); named->Next()) roots.insert(rootOf(named->Fields(0).AsString().trimmed()));
    // Left in, the empty root of a blank path would mark every subject with a blank path as used.
    roots.remove(QString());
    if (roots.isEmpty()) return;
    auto chart = bills::openRows(connection, QStringLiteral("SELECT SubjectNo, NoPath FROM TAF134"));
    for (chart->First(); !chart->Eof(); chart->Next())
        if (roots.contains(rootOf(chart->Fields(1).AsString().trimmed()))) m_used.insert(chart->Fields(0).AsString().trimmed());
}

bool TSelectSubjecDlg::CheckSelection(const QString& id)
{
    if (!TSelectDialog::CheckSelection(id)) return false;
    if (!IsUsed(id)) return true;
    messageBox(this, QStringLiteral("科目已被使用，不能添加！"), GetPhraseText(2008), MB_OK | MB_ICONINFORMATION);
    return false;
}

bool TSelectSubjecDlg::AllowParentNodes(const QString& id)
{
    // The counterpart for taking a subject back; a refusal by the base class ends here without
    // this message.
    if (!TSelectDialog::AllowParentNodes(id)) return false;
    if (!IsUsed(id)) return true;
    messageBox(this, QStringLiteral("科目已被使用，不能取消！"), GetPhraseText(2008), MB_OK | MB_ICONINFORMATION);
    return false;
}

} // namespace orvia::modules::ledger
