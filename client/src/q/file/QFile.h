#pragma once
#include <any>
#include <functional>
#include <string>

#include "display/Texture.h"

// Loads the picture at path through the framework's picture loader and calls onComplete once
// with param and the picture. A failed load only logs "io/error <path>"; nothing is called
// back. An exception thrown by the callback is swallowed.
void QFile(std::any param, const std::string& path,
           std::function<void(const std::any& param, zem::Texture::Ptr picture)> onComplete);
