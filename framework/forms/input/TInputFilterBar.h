#pragma once
// The quick-filter bar over the result list of a bill input form, made when
// the form names a panel and a grid for it: the form's own record rule is
// asked before the bar's, the form is told after every new filtering, and a
// post into the list lets the bar take the rows again without moving the list.

#include "platform/db/Event.h"

#include <QPointer>

class QWidget;

namespace orvia {

class TDBGrid;
class TDataSet;
class TFilterBuilder;
class TvqBaseInputForm;

class TInputFilterBar {
public:
    TInputFilterBar(TvqBaseInputForm& form, QWidget* panel, TDBGrid* grid);
    ~TInputFilterBar();
    TInputFilterBar(const TInputFilterBar&) = delete;
    TInputFilterBar& operator=(const TInputFilterBar&) = delete;

    TFilterBuilder* Builder() const;
    QWidget* Panel() const { return m_panel; }
    // The field choice ("过滤"); the rebuilt controls get the form's look.
    void ChooseFields();

private:
    // After a post into the list: the bar's working rows again, the list kept on its row.
    void rowsChanged(TDataSet& list);

    TvqBaseInputForm& m_form;
    QPointer<QWidget> m_panel;
    QPointer<TFilterBuilder> m_builder;
    Event<TDataSet&>::Connection m_afterPost;
};

} // namespace orvia
