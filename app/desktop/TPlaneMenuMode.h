#pragma once
// The modes of the plane menus; the pages run in mmSystemOfSys (the module
// page), mmPicture (the system picture) and mmFlowView (the main flow chart).

namespace orvia {

enum TPlaneMenuMode {
    mmNone,
    mmSystem,
    mmSystemOfSys,
    mmOften,
    mmMyList,
    mmMyType,
    mmMySystem,
    mmBuild,
    mmChildForm,
    mmPicture,
    mmFlowView
};

} // namespace orvia
