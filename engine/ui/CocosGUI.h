#pragma once

// The ui widgets in one include.
#include "ui/UIButton.h"
#include "ui/UIImageView.h"
#include "ui/UILayout.h"
#include "ui/UILayoutParameter.h"
#include "ui/UIListView.h"
#include "ui/UILoadingBar.h"
#include "ui/UIScrollView.h"
#include "ui/UIText.h"
#include "ui/UIWidget.h"
