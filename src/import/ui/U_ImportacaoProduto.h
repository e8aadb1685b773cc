#pragma once

#include "C_EntryGrid5.h"

namespace vorna::importacao::ui {

// The import batches of the companies the user may see, by status; creates, changes,
// deletes and cancels them.
class TF_ImportacaoProduto : public framework::TF_EntryGrid5
{
    Q_OBJECT

public:
    explicit TF_ImportacaoProduto(db::Database &db, QWidget *parent = nullptr);
    ~TF_ImportacaoProduto() override;
};

// The list screen the last Ex_F_ImportacaoProduto made.
extern TF_ImportacaoProduto *F_ImportacaoProduto;

} // namespace vorna::importacao::ui
