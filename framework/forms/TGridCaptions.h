#pragma once
// The titles of the columns a form's lists show for fields its own code
// labelled nowhere: such a field takes the caption the data dictionary gives
// its name, at each open of its dataset, so that no list is titled with field
// names. Captions a form or the dictionary of its table set stay as they are.

#include "platform/db/Event.h"

#include <QObject>

#include <vector>

namespace orvia {

class TDataSet;
class TvqDM;

class TGridCaptions : public QObject {
    Q_OBJECT
public:
    TGridCaptions(QWidget& form, TvqDM& dm);

    // Watches the datasets of the form's grids not watched yet and labels those that are open.
    void WatchGrids();

private:
    void label(TDataSet& dataSet);
    void forget(TDataSet* dataSet);

    QWidget& m_form;
    TvqDM& m_dm;
    struct Watched {
        TDataSet* dataSet;
        Event<TDataSet&>::Connection opened, destroying;
    };
    std::vector<Watched> m_watched;
};

} // namespace orvia
