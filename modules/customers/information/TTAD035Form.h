#pragma once
// "外部单位基本信息": dated notes about external units, each registered by
// the operator under his department; the list shows beside each note the
// unit's customer and supplier classes. Embedded by the customer forms on
// their current unit.

#include "framework/data/bills/BillSql.h"
#include "framework/forms/TvqBaseCustomizeTableForm.h"

#include <QHash>

namespace orvia {
class TDateEdit;
class TvqLookUpComboBox2;
}

namespace orvia::modules::customers {

class TTAD035Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAD035Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // The condition: unit, registering operator, department and the registration days.
    TvqLookUpComboBox2 *QCustNo = nullptr, *QRegManNo = nullptr, *QDeptNo = nullptr;
    TDateEdit *QRegDtFrom = nullptr, *QRegDtTo = nullptr;
    TSqlCondition GetQueryCondition() const override;

    // "A:B/C;…": the unit's customer classes, then its supplier classes, each as its top-level class, ":" and
    // the rest of its path, in path order; empty without classes.
    static QString GetUnitClassText(TADOConnection& connection, const QString& unitNo);
    // The same texts, by unit, for the units of `units` (a list of parameter marks or a query of unit numbers,
    // its values in `args`): two reads in all. Units without a class are left out.
    static QHash<QString, QString> GetUnitClassTexts(TADOConnection& connection, const QString& units, const bills::SqlArgs& args);
    // The list's sort from the title markers of the columns left of the note.
    QString TitleSort() const;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("BlNo"); }
    QString GetViewName() override { return QStringLiteral("VAD035"); }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;
};

} // namespace orvia::modules::customers
