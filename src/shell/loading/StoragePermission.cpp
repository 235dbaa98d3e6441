#include "shell/loading/StoragePermission.h"

namespace {
StoragePermission* g_service = nullptr;
}

StoragePermission* StoragePermission::service() { return g_service; }

void StoragePermission::setService(StoragePermission* service) { g_service = service; }
