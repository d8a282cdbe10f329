#pragma once
// "职责分配": the duties of one employee ("责任人"). "更改" gives him more
// duties (the candidates are the duties he does not hold, a duty held by
// another passes to him), "取消更改" takes duties from him; the candidates
// narrow by name, short name, former holder and state. Each save is one
// transaction checked by the server on the duty object.

#include "framework/forms/relation/TStandRelatFrom.h"
#include "modules/organisation/duties/DutyHolders.h"

class QComboBox;
class QLineEdit;

namespace orvia {
class TvqLookUpComboBox2;
}

namespace orvia::modules::organisation {

class TTAX040_KFrom : public TStandRelatFrom {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAX040_KFrom(QWidget* parent = nullptr);

    // The employee whose duties are shown; both lists are read again.
    void SetEmployee(const QString& empNo);
    QString Employee() const;

    TvqLookUpComboBox2* FEmpNo = nullptr;
    TvqLookUpComboBox2* OldEmp = nullptr;
    QLineEdit* FQNm = nullptr;
    QLineEdit* FQCode = nullptr;
    QComboBox* DutySate = nullptr;
    // Whether a save happened since the form opened.
    bool Saved = false;
    int ObjectNo = DutyObject;

    void ActEditExecute() override;
    void ActUnEditExecute() override;
    void ActCancelExecute() override;

protected:
    QString GetSourceSQL() override;
    QString GetSelectedWhere() override;
    QString GetCandidateWhere() override;
    QString GetVisibleFields() override { return QStringLiteral("DutyCode,DutyName"); }
    QString GetTranslationText() override { return QStringLiteral("VAX040_01"); }
    QString GetCandidateFilter() override;
    QString GetKeyFieldName() override { return QStringLiteral("DutyNo"); }
    bool SaveRelation() override;

private:
    QString m_emp;
};

} // namespace orvia::modules::organisation
