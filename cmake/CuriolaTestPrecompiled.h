// The test programs' shared headers: the libraries' and GoogleTest's.
#ifdef __cplusplus
#include "CuriolaPrecompiled.h"

#include <gtest/gtest.h>
#endif
