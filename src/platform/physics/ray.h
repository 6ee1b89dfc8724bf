#pragma once
// Physics casts the shared ray type.
#include "platform/math/ray.h"
