#pragma once
// The operator's grid layouts (TAF001, with operator "0"'s rows as the
// default) and row heights (TAS068): read on the data connection after the
// login, handed to the grids as a layout store, and written back in one batch
// per set when a form closes and at exit.

#include <memory>

namespace orvia {

class IGridLayoutStore;
class TADOConnection;
class TADODataSet;
struct TLoginInfo;

class TGridLayoutService {
public:
    // The datasets and the login belong to the data module.
    TGridLayoutService(TADOConnection& dataConnection, const TLoginInfo& login, TADODataSet& own,
                       TADODataSet& defaults, TADODataSet& rowHeights);
    ~TGridLayoutService();
    TGridLayoutService(const TGridLayoutService&) = delete;
    TGridLayoutService& operator=(const TGridLayoutService&) = delete;

    // The layouts as the grids read and write them; nothing is sent until Save.
    IGridLayoutStore& Store() { return *m_store; }
    // Reads the operator's layouts, the defaults and the row heights.
    void Load();
    // Sends the layout and row-height changes; raises when the server refuses them.
    void Save();

private:
    TADOConnection& m_dataConnection;
    const TLoginInfo& m_login;
    TADODataSet& m_own;
    TADODataSet& m_defaults;
    TADODataSet& m_rowHeights;
    std::unique_ptr<IGridLayoutStore> m_store;
};

} // namespace orvia
