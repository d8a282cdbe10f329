#pragma once
// A read-only, data-aware edit with a drop button that stands for one record
// or several records of a code table: the bound field holds a key or a comma
// list of keys (Values), the edit shows their names, and the drop button opens
// the selection form registered for the dispatch code (else the standard
// single, multiple or tree selection form).

#include "framework/controls/lookup/TLookupIndex.h"
#include "platform/db/Event.h"
#include "platform/ui/DBControls.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace orvia {

class TCodeTableDispatch;
class TDataSet;
class TLookupSelectDialog;

class TVQDBEdit : public DataAware<TEdit> {
    Q_OBJECT
public:
    enum class TVQSelectType { stSingle, stMuti };
    enum class TVQShowModle { smTable, smTree };

    explicit TVQDBEdit(QWidget* parent = nullptr);
    ~TVQDBEdit() override;

    QString DispatchCode() const { return m_dispatchCode; }
    void setDispatchCode(const QString& code);
    // None: the data module's dispatcher.
    void setCodeTableDispatch(TCodeTableDispatch* dispatch);
    TVQSelectType SelectType = TVQSelectType::stSingle;
    TVQShowModle ShowModle = TVQShowModle::smTable;
    QString Filter;
    QString LimitIDs;
    QString SortField;
    bool IfShowStopItem = false;
    bool CanSelectParents = true;
    bool CanRefresh = true;
    bool CanAppend = true;
    QStringList DisplayFields{QStringLiteral("Code,简称"), QStringLiteral("Name,名称")};

    QString Values() const { return m_values; }
    // Writes the field (Null for an empty text) and shows the names.
    void SetValues(const QString& values);
    // Values with every key between `quote`s: '1','2' for an SQL IN list.
    QString GetQuotedValues(const QString& quote = QStringLiteral("'")) const;
    // The name of a key; a key no row has shows as itself.
    QString GetTextOfValue(const QString& key);
    // The code-table rows of Values, in the table's order.
    TDataSet* GetSelectDataSet();
    // Reads the code table again.
    void LoadBaseTableData();

    // The drop button: shows the selection form and takes its choice.
    void DoEnterSelect();
    // The form, once made (for tests and forms that look at it).
    TLookupSelectDialog* SelectForm() const { return m_form; }

    // (form, var preselected keys) before showing.
    std::function<void(TLookupSelectDialog*, QString&)> OnBeforeShowSelectFrom;
    // (form, result, chosen keys, var take them) after closing.
    std::function<void(TLookupSelectDialog*, int, const QString&, bool&)> OnCloseSelectFrom;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool bind();
    void buildIndex();
    void showValueText();
    QString formClassKey() const;
    TCodeTableDispatch* dispatcher() const;

    QString m_dispatchCode;
    TCodeTableDispatch* m_dispatch = nullptr;
    std::unique_ptr<TDataSet> m_view;
    // The dispatcher rebuilt the view after its code was read again.
    Event<const QString&>::Connection m_codeChanged;
    std::unique_ptr<TDataSet> m_selected;
    TLookupIndex m_index;
    QString m_values;
    QPointer<TLookupSelectDialog> m_form;
};

} // namespace orvia
