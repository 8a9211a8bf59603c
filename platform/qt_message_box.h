#pragma once

#include "message_box.h"

class QtMessageBox : public MessageBox {
public:
    void show(const QString& text) override;
};
