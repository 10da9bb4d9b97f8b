/*
 * Passes the pressed entry's package id on to the store link.
 */
#include "services/MoreGameDialog.h"

#include "services/StoreLinks.h"

namespace rivora {

void MoreGameDialog::OnClick(const std::string& comApk) { StoreLinks::openDetails(comApk); }

}  // namespace rivora
