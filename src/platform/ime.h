#pragma once
// Keyboard layouts and input methods (core).
//
// The program lists the keyboard layouts the desktop offers, each with the
// description of its input method ("" for a plain layout without one), and
// activates one by its handle. Here that is the desktop's input-method
// framework when one is running: ibus (its preloaded engines, read with
// gsettings; "xkb:" engines are plain layouts) or fcitx5 (the plain layout
// and the current input method, through fcitx5-remote); otherwise a built-in
// list of a plain US layout and one Chinese input method. The tools run
// without a shell, with a short time limit.

#include <QList>
#include <QString>
#include <cstdint>

namespace ime {

struct Layout {
    int32_t handle = 0;     // 1-based position in the service's list; 0 = none
    QString description;    // the input method's name; "" = a plain layout
};

class Service {
public:
    virtual ~Service();
    // At most 16 layouts, in the desktop's order.
    virtual QList<Layout> layouts() = 0;
    // Switches the keyboard to a layout of the last list; false when it cannot.
    virtual bool activate(int32_t handle) = 0;
};

// The installed service, else the desktop's.
Service *service();
// Installs a service (tests); nullptr = the desktop's. The caller keeps it.
void setService(Service *service);

constexpr int kMaxLayouts = 16;

}  // namespace ime
