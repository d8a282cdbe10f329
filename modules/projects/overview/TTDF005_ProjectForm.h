#pragma once
// "项目总览": every record of the service side (opportunities, service
// demands, projects, installation bills) in one list, with, below it, the
// bills of each kind that name the current record: four kinds to a line,
// each line 25 pixels high. A double click shows the record's information.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

class QTableWidget;
class QTimer;

namespace orvia::modules::projects {

class TTDF005_ProjectForm : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTDF005_ProjectForm(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // The related bills of the current record, read again now (the list's scroll does it after 300 ms).
    void RefreshRelatedBills();
    QTableWidget* RelatedBills() const { return m_strip; }
    QTimer* RelatedTimer() const { return m_timer; }

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("ProjNo"); }
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;

private:
    QTableWidget* m_strip;
    QTimer* m_timer;
};

} // namespace orvia::modules::projects
