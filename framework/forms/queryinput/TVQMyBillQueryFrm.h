#pragma once
// "我的单据查询窗": which of the operator's bills a list-first bill form lists
// under "我的单据": a group the bill kind registers (the bills he made, with
// the date field of that registration), the bills waiting for his approval
// ("待审的") or those he answered ("已审的"), over the last months or a date
// range. The form reads the choice as its query key.

#include "framework/forms/TvqDialog.h"
#include "platform/core/DateTime.h"

class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace orvia {

class TDataSet;

class TVQMyBillQueryFrm : public TvqDialog {
    Q_OBJECT
public:
    explicit TVQMyBillQueryFrm(QWidget* parent = nullptr);
    ~TVQMyBillQueryFrm() override;

    // The groups (rows with SelectNm, LabeNm and ListSn) and, with the
    // approval flow, "待审的" and "已审的"; the first is chosen. Only the first
    // call counts.
    void Setup(TDataSet& groups, bool withApproval, DateTime from, DateTime to);
    bool IsSetUp() const { return m_setUp; }
    // "group,date mode,months,yyyy-MM-dd,yyyy-MM-dd".
    virtual QString GetQueryKey() const;

    QStringList Groups() const;
    void ChooseGroup(const QString& group);
    QString ChosenGroup() const;
    // 0 the last months, 1 the date range.
    void SetDateMode(int mode);
    QLabel* VQMyBillQuery_Label() const { return m_label; }
    QSpinBox* VQQSpeMonth() const { return m_months; }
    QDateEdit* VQQDtFrom() const { return m_from; }
    QDateEdit* VQQDtTo() const { return m_to; }
    QRadioButton* RecentMonths() const { return m_recent; }
    QRadioButton* DateRange() const { return m_range; }

private:
    void groupChanged();
    void dateModeChanged();

    QGroupBox* m_groupBox;
    QButtonGroup* m_groups;
    QLabel* m_label;
    QRadioButton *m_recent, *m_range;
    QSpinBox* m_months;
    QDateEdit *m_from, *m_to;
    QLabel *m_recentLabel, *m_monthLabel, *m_toLabel;
    // The date captions of the registered groups.
    QList<QPair<QString, QString>> m_dateCaptions;
    bool m_setUp = false;
};

} // namespace orvia
