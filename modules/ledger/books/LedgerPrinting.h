#pragma once
// The ledgers' prints: the subjects to print chosen in "打印科目选择框", their
// rows built by the same reads and the same balance pass as the screen (so a
// print of several subjects shows what the screen shows for each), printed
// on a stored template of the ledger's kind or, without one, on the default
// report layout of the grid; a print record is written only when printing.

#include "framework/forms/TvqDialog.h"
#include "platform/db/ClientDataSet.h"

#include <QDate>
#include <functional>
#include <memory>

class QTreeWidget;
class QTreeWidgetItem;

namespace orvia {
class TvqDM;
namespace print {
class TStaticTemplate;
}
class TADOConnection;
class TADOQuery;
class TADOStoredProc;
class TDataSet;
class TDBGrid;
} // namespace orvia

namespace orvia::modules::ledger {

struct LedgerSides;

// The detail ledger of one subject into `rows`, balance pass done and hidden rows filtered out.
void OpenSubjectLedger(TADOStoredProc& rows, TADOConnection& connection, const QString& company, const QString& subject, const QDate& from,
                       const QDate& to, const QString& brief, const LedgerSides& sides);
// The general ledger of one first-level subject and year into `rows`, in the order it is read.
void OpenGeneralLedger(TADOStoredProc& rows, TADOConnection& connection, const QString& company, const QString& year, const QString& subject);

// "打印科目选择框": the subjects of the caller's list as a tree to tick.
class TSubjectSelectDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TSubjectSelectDialog(QWidget* parent = nullptr);
    // The tree from the subjects (ID, Code, Name, ParentNo) in their order.
    void SetSubjects(TDataSet& subjects);
    void CheckOnly(const QString& subject);
    void CheckAll(bool on);
    // The ticked subjects that have no ticked-or-not children below them (the leaves of ticked branches).
    QStringList GetCheckedSubjects() const;
    // A subject's name as the tree shows it.
    QString SubjectTitle(const QString& subject) const;
    // "确定": refused while nothing is ticked.
    bool Accept();
    QTreeWidget* Tree() const { return m_tree; }

private:
    QTreeWidget* m_tree;
};

// The print of a ledger form: the rows of every chosen subject, the template and the printer.
class LedgerPrint {
public:
    // The rows of one subject, appended to the print rows by the caller's read.
    using Reader = std::function<void(const QString& subject, TADOStoredProc& rows)>;
    LedgerPrint(TvqRootForm& form, QString kind, TDBGrid& grid, QWidget* conditions);

    // The print rows: the subject ("科目", its title, and SubjectNo), then the
    // ledger's columns, for each subject in order; money as on the screen.
    TClientDataSet Rows;
    void Build(const QStringList& subjects, const Reader& read, const std::function<QString(const QString&)>& title);
    // Prints the rows built on the chosen stored template, else on the default
    // layout; false when the user cancelled. Writes the print record.
    bool Print();
    // The same pages in the preview window, whose 打印 writes the record.
    bool Preview();
    // "打印设计": the designer on the kind's first stored template, else on the
    // default layout of the rows built; the user saves it there.
    bool Design();

    // How the subject choice is answered (tests); empty: modally.
    static inline std::function<int(TSubjectSelectDialog&)> RunSubjectChoice;

private:
    bool output(bool preview);
    std::unique_ptr<print::TStaticTemplate> makeTemplate(TvqDM& dm);
    void layOut(print::TStaticTemplate& t);
    bool printNow(print::TStaticTemplate& t, TvqDM& dm);
    TvqRootForm& m_form;
    QString m_kind;
    TDBGrid& m_grid;
    QWidget* m_conditions;
};

// The whole print flow: the subject choice over `subjects` (the current one
// ticked), then the rows and the print (or its preview); false when nothing was printed.
bool PrintLedger(TvqRootForm& form, const QString& kind, TDBGrid& grid, QWidget* conditions, TDataSet& subjects, const QString& current,
                 const LedgerPrint::Reader& read, bool preview = false);

// "打印设计" over the current subject's rows; false when there is none.
bool DesignLedger(TvqRootForm& form, const QString& kind, TDBGrid& grid, QWidget* conditions, const QString& current, const LedgerPrint::Reader& read);

} // namespace orvia::modules::ledger
