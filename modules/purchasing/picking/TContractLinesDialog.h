#pragma once
// The contracts a bill is made from and, below the current one, its lines
// with what is still open of each, unticked: approved, active contracts of
// the kinds and classes a dialog names. The operator narrows them by number,
// name, form, party, company, department, staff and signing days. On OK the
// chosen contract and its ticked lines are left as filtered lists for the bill.

#include "framework/forms/import/TvqImportDialogEx.h"
#include "modules/purchasing/picking/TPickQueryPanel.h"

#include <functional>
#include <initializer_list>
#include <optional>

namespace orvia {
class TADOConnection;
class TvqBaseInputForm;
}

namespace orvia::modules::purchasing {

class TContractLinesDialog : public TvqImportDialogEx {
    Q_OBJECT
public:
    // What a dialog lists: its captions, the contracts' view and columns with
    // the fixed condition they must meet, the lines' query and columns.
    struct TSource {
        const char *objectName, *title, *popupCaption;
        QString masterSql, masterFields, openContracts;
        QString detailSql, detailFields, masterLabelTable, detailLabelTable;
        QString sourceKind;
        // The class switch that says a contract has lines of this kind: such a contract needs a ticked line,
        // one without them may come over as its head alone.
        QString lineFlag;
    };
    TContractLinesDialog(const TSource& source, QWidget* parent);

    // Lines were ticked for the last import.
    bool LinesChosen() const { return m_linesChosen; }
    // "结束日期不能小于起始日期，请您重选(输)日期。" while the signing days end before they start, else empty.
    QString ConditionRefusal() const;

    TPickQueryPanel Conditions;
    QLineEdit* QContractName;
    TvqLookUpComboBox2 *QContractTypeNo, *QExteriorUnitNo;

    TSqlCondition GetWhereParams() override;

protected:
    void FormCreate() override;
    void CheckImport() override;
    // A contract may come over without lines; the check says when it may not.
    bool ImportAllowed() const override { return !ImportMaster.IsEmpty(); }
    int ShowConditionDialog() override;
    void FilterChosenRows() override;
    void RegisterQueryControls() override;
    void RegisterQueryFields() override;
    QString GetDefaultSourceBlKindNo() override { return m_source.sourceKind; }

private:
    TSource m_source;
    bool m_linesChosen = false;
};

// The contract controls beside the shared ones; a class and a bill number only where a dialog has them.
struct TContractChoices {
    const QLineEdit* name;
    const TvqLookUpComboBox2* cls;
    const TvqLookUpComboBox2* type;
    const TvqLookUpComboBox2* unit;
    const QLineEdit* blNo;
};
// The terms of the contract conditions filled in, each " AND ...": typed texts contained as typed, the
// department with those below it, the signing days to the end of the last.
void AddContractTerms(TSqlCondition& c, const TPickQueryPanel& conditions, const TContractChoices& choices, TADOConnection* connection);

// Runs the dialog (through `run`, else modally) and appends to the form a new bill of the chosen
// contract with the master map and, where lines were ticked, of its lines with the line map. Answers
// the controls to leave open: the master fields and grid columns named, and `emptyColumns` too when no
// line came; none when the dialog was cancelled or no bill was appended.
std::optional<QStringList> AppendFromContract(TvqBaseInputForm& form, TContractLinesDialog& dialog, const std::function<int(TvqDialog&)>& run,
                                              const QString& masterMap, const QString& lineMap,
                                              std::initializer_list<const char*> openFields,
                                              std::initializer_list<const char*> openColumns,
                                              std::initializer_list<const char*> emptyColumns);

} // namespace orvia::modules::purchasing
