#pragma once
// "查看修改日志": the change log of one kind of item (an account number, a
// bank name, a subject name ...): each change with the name before and the
// name it gave, who made it and when. The caller names the kind, the two
// captions, the columns and an extra condition of its own; the loaded rows
// are then narrowed on the screen by names, operators and dates.

#include "framework/forms/TvqRootForm.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/db/Event.h"

#include <QSet>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace orvia {
class TDBGrid;
class TvqLookUpComboBox2;
}

namespace orvia::modules::system {

class TvqViewHistoryForm : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TvqViewHistoryForm(QWidget* parent = nullptr);

    // Before the form is shown: the item kind, the captions of the old and the
    // new name, the columns in display order (plain column names) and a
    // condition appended after the kind test (beginning with "AND", or empty).
    void SetQueryParams(const QString& noType, const QString& oldCaption, const QString& newCaption,
                        const QString& columns, const QString& extraCondition);
    // Reads the rows of the kind; run at the first show.
    void LoadRows();
    // Narrows the loaded rows by the filter controls.
    void ApplyFilter();

    TADODataSet& Rows() { return m_rows; }
    QLabel* labOldName = nullptr;
    QLabel* labNewName = nullptr;
    QLineEdit* QOldName = nullptr;
    QLineEdit* QNewName = nullptr;
    // The operators (employees, several may be chosen); "<全  部>": all.
    TvqLookUpComboBox2* QEmpNo = nullptr;
    QCheckBox* chkDtFrom = nullptr;
    QDateEdit* QDtFrom = nullptr;
    QCheckBox* chkDtTo = nullptr;
    QDateEdit* QDtTo = nullptr;
    TDBGrid* gridHistory = nullptr;

protected:
    void FormShow() override;

private:
    QString m_noType, m_oldCaption, m_newCaption, m_columns, m_extra;
    TADODataSet m_rows;
    QSet<QString> m_operators; // the chosen operators' numbers while filtering
    Event<TDataSet&, bool&>::Connection m_filter;
};

} // namespace orvia::modules::system
