#pragma once
// "序列号组设置": the serial-number groups of the group text, each with its
// kinds; a group is added or edited in the group editor and deleted here,
// neither while a product names it.

#include "framework/forms/TvqStandardForm.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/DataSource.h"

#include <functional>

namespace orvia {
class TAction;
class TActionList;
class TDBGrid;
} // namespace orvia

namespace orvia::modules::products {

class TTAF306SetGroupListFrom;

class TTAF068PrdListNoSetForm : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF068PrdListNoSetForm(QWidget* parent = nullptr);

    TClientDataSet GroupListNoDataSet;
    TDBGrid* ListNogrid = nullptr;
    TAction* actAppend = nullptr;
    TAction* actEdit = nullptr;
    TAction* actDelete = nullptr;

    // The groups read again from the group text.
    void LoadGroups();
    void Append();
    void Edit();
    void Delete();
    // How the group editor is run (tests answer it); empty: modally.
    std::function<void(TTAF306SetGroupListFrom&)> RunEditor;

protected:
    void FormShow() override;

private:
    void runEditor(const QString& groupNo, bool existing);
    bool namedByProduct(const QString& groupNo, int phraseNo);
    void updateActions();
    QString currentGroup() const;

    TActionList* m_actions = nullptr;
    TDataSource m_source;
};

} // namespace orvia::modules::products
