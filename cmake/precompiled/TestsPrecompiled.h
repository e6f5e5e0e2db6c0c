// The headers every test program includes, compiled once for all of them.
#pragma once

#include "FormsPrecompiled.h"

#include <QTest>
#include <QTimer>
#include <QTabWidget>
