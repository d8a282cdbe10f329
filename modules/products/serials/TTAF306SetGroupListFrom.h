#pragma once
// "设置序列号": the kinds of one serial-number group, the others on the
// left. OK writes the group through the data server's procedure (a new
// group takes the next free number there, so two editors adding at once
// both keep theirs) and closes; a refused write is shown and the editor stays
// open; cancel closes.

#include "framework/forms/relation/TSimpleRelatFrom.h"

namespace orvia::modules::products {

class TTAF306SetGroupListFrom : public TSimpleRelatFrom {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF306SetGroupListFrom(QWidget* parent = nullptr);

    QString GroupNo;
    bool EditExisting = false;
    // The group text as read when the lists were last loaded.
    QString GroupText;
    // The number the saved group has (a new one's as the server gave it); empty until saved.
    QString SavedGroupNo;

    void ActOkExecute() override;
    void ActCancelExecute() override;

protected:
    void FormShow() override;
    QString GetSourceSQL() override { return QStringLiteral("SELECT ListNo, ListName FROM TAF306"); }
    QString GetSelectedWhere() override;
    QString GetCandidateWhere() override;
    QString GetOrderBy() override { return QStringLiteral("ListNo"); }
    QString GetVisibleFields() override { return QStringLiteral("ListNo,ListName"); }
    QString GetTranslationText() override { return QStringLiteral("VAF306"); }
    uint8_t GetInitialMode() override { return 1; }
    bool SaveRelation() override;

private:
    // The group's kinds as a quoted IN list; empty when the text has no such group.
    QString groupCodes() const;
    bool m_shown = false;
};

} // namespace orvia::modules::products
