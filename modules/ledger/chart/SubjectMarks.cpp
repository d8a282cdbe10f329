/*
 * Runs one picker for all four marks and writes its answer back to TAF134. PickSubjectMarks takes
 * the title, mark column and candidate condition from a table indexed by the mark, fills the
 * dialog, and on OK hands the selected and unselected ids to SetSubjectMarks. That function makes
 * its updates inside one operation scope, either on single rows or on subtrees found by path
 * prefix. A caller that gets false has nothing new to show and can skip its refresh.
 */
#include "modules/ledger/chart/SubjectMarks.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/TvqRootForm.h"
#include "framework/forms/formula/TSelectDialog.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

namespace orvia::modules::ledger {

namespace {

// What each mark's picker offers and shows.
struct MarkPicker {
    const char* title;
    const char* field;
    // Placed straight after WHERE with only ORDER BY behind it. The cash condition ends in a bare
    // OR, so a further AND appended to the query would bind to its last branch alone unless the
    // condition is put in parentheses.
    const char* candidates; // the condition on TAF134
};
// Indexed by int(mark), so the rows must stay in the order of SubjectMark. The cash row offers
// subjects that pass the tests plus those already marked, so an existing mark can still be taken
// off.
const MarkPicker Pickers[] = {
    {"现金科目设置窗", "CashMark",
     "(StartState = 1 AND SubjectNo NOT IN (SELECT ParentSubjectNo FROM TAF134 WHERE ParentSubjectNo IS NOT NULL) "
     "AND SubjectNo NOT IN (SELECT SubjectNo FROM TAC037 WHERE SubjectNo IS NOT NULL) "
     "AND SubjectNo NOT IN (SELECT SubjectNo FROM TCC002 WHERE CashProjNo IS NOT NULL AND SubjectNo IS NOT NULL)) OR CashMark = 1"},
    {"往来核算科目设置窗", "CACalcMark", "1 = 1"},
    {"部门核算科目设置窗", "DeptCalcMark", "1 = 1"},
    {"非手工凭证科目设置窗", "NonHandcraftVoucherMark", "StartState = 1"},
};

// True for a subject and all below it: with :Path "/1/5/" the rows "/1/5/" and "/1/5/8/" match and
// "/1/52/" does not.
const QString InSubtree = QStringLiteral("LEFT(NoPath, LEN(:Path)) = :Path");

// Skipping empty parts makes an empty selection an empty list, not a list holding one empty id.
QStringList idsOf(const QString& commaList) { return commaList.split(u',', Qt::SkipEmptyParts); }

} // namespace

void SetSubjectMarks(TADOConnection& connection, int objectNo, SubjectMark mark, const QStringList& chosen, const QStringList& unchosen)
{
    TOperationScope tx(connection, TOperation::OfObject(objectNo, 203));
    // Applies the assignments to each listed subject, by SubjectNo alone or, with subtree set, to
    // every row under that subject's NoPath.
    const auto set = [&connection](const QStringList& subjects, const char* assignments, bool subtree) {
        for (const QString& no : subjects) {
            if (!subtree) {
                bills::execute(connection, QStringLiteral("UPDATE TAF134 SET %1 WHERE SubjectNo = :No").arg(QLatin1String(assignments)),
                               {{QStringLiteral("No"), Variant(no)}});
                continue;
            }
            auto path = bills::openRows(connection, QStringLiteral("SELECT NoPath FROM TAF134 WHERE SubjectNo = :No"), {{QStringLiteral("No"), Variant(no)}});
            // A blank path must be skipped: LEFT(NoPath, 0) equals the empty string, so the update
            // would reach every subject that has a path.
            if (path->IsEmpty() || path->Fields(0).AsString().trimmed().isEmpty()) continue;
            bills::execute(connection, QStringLiteral("UPDATE TAF134 SET %1 WHERE ").arg(QLatin1String(assignments)) + InSubtree,
                           {{QStringLiteral("Path"), Variant(path->Fields(0).AsString().trimmed())}});
        }
    };
    switch (mark) {
    case SubjectMark::Cash:
        // Clears the whole table first, so the unchosen list is not needed for this mark.
        bills::execute(connection, QStringLiteral("UPDATE TAF134 SET CashMark = NULL WHERE CashMark = 1"), {});
        set(chosen, "CashMark = 1", false);
        break;
    // Clearing comes before setting, so the chosen list wins where subtrees overlap: with "/1/"
    // unchosen and "/1/5/" chosen, "/1/5/8/" ends with the mark. The department case relies on the
    // same order.
    case SubjectMark::Party:
        set(unchosen, "CACalcMark = 0", true);
        set(chosen, "CACalcMark = 1, DeptCalcMark = 0", true);
        break;
    case SubjectMark::Department:
        set(unchosen, "DeptCalcMark = 0", true);
        set(chosen, "DeptCalcMark = 1, CACalcMark = 0", true);
        break;
    case SubjectMark::NonManual:
        set(unchosen, "NonHandcraftVoucherMark = 0", false);
        set(chosen, "NonHandcraftVoucherMark = 1", false);
        break;
    }
    // An exception from any update above leaves before this line, so no commit is made for a
    // half-written set.
    tx.commit();
}

bool PickSubjectMarks(TvqRootForm& owner, TSelectDialog& picker, SubjectMark mark, int objectNo, const std::function<int(TSelectDialog&)>& run)
{
    TvqDM* dm = owner.DataModule();
    if (!dm) return false;
    const MarkPicker& p = Pickers[int(mark)];
    picker.setDataModule(dm);
    picker.setWindowTitle(QString::fromUtf8(p.title));
    std::vector<TSubjectChoice::Subject> subjects;
    QStringList marked;
    auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT SubjectNo, SubjectCode, SubjectName, NamePath, SubjectTypeNo, NoPath, %1 FROM TAF134 "
                                                           "WHERE %2 ORDER BY SubjectCode")
                                                .arg(QLatin1String(p.field), QLatin1String(p.candidates)));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString no = rows->Fields(0).AsString().trimmed();
        // The full name without its outer slashes, a backslash between the names.
        QString name = rows->Fields(3).AsString().trimmed();
        // "/Assets/Cash/" has 13 characters; the 11 from position 1 give "Assets/Cash", shown as
        // "Assets\Cash".
        name = name.mid(1, name.size() - 2).replace(u'/', u'\\');
        // An empty full name falls back to SubjectName. The tree path is built from type and
        // NoPath: type "3" with "/1/5/" gives "/-1/3/1/5/".
        subjects.push_back({no, rows->Fields(1).AsString().trimmed(), name.isEmpty() ? rows->Fields(2).AsString().trimmed() : name,
                            QStringLiteral("/-1/") + rows->Fields(4).AsString().trimmed() + rows->Fields(5).AsString().trimmed()});
        if (rows->Fields(6).AsInteger() == 1) marked << no;
    }
    // The query is released before the dialog waits for the user; the lists already hold what is
    // needed.
    rows.reset();
    picker.ShowSelected(std::move(subjects), marked.join(u','));
    if ((run ? run(picker) : picker.ShowModal()) != mrOk) return false;
    try {
        SetSubjectMarks(dm->DBConn, objectNo, mark, idsOf(picker.SelectedIds), idsOf(picker.UnselectedIds));
    } catch (const Exception& e) {
        messageBox(&owner, e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

} // namespace orvia::modules::ledger
