#pragma once

// The one header app code includes. Headers are listed by area.

#define COCOS2D_VERSION 0x00031600


// base
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/Macros.h"
#include "base/Ref.h"
#include "base/Types.h"
#include "base/Data.h"
#include "base/Protocols.h"
#include "base/Value.h"
#include "base/__String.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "base/EventDispatcher.h"
#include "base/Event.h"
#include "base/EventCustom.h"
#include "base/EventTouch.h"
#include "base/EventKeyboard.h"
#include "base/EventListener.h"
#include "base/EventListenerCustom.h"
#include "base/EventListenerTouch.h"
#include "base/EventListenerKeyboard.h"
#include "base/Touch.h"

// 2d
#include "2d/Node.h"
#include "2d/Scene.h"
#include "2d/Layer.h"
#include "2d/LayerColor.h"
#include "2d/Action.h"
#include "2d/ActionManager.h"
#include "2d/ActionInterval.h"
#include "2d/ActionInstant.h"
#include "2d/ActionCamera.h"
#include "2d/Animation.h"
#include "2d/SpriteFrame.h"
#include "2d/Sprite.h"
#include "2d/Label.h"
#include "2d/DrawNode.h"
#include "2d/RenderTexture.h"
#include "2d/ParticleSystem.h"
#include "2d/ParticleSystemQuad.h"
#include "2d/ParticleExamples.h"
#include "2d/ParallaxNode.h"
#include "2d/Menu.h"
#include "2d/MenuItem.h"

// renderer
#include "renderer/CustomCommand.h"
#include "renderer/RenderCommand.h"
#include "renderer/Renderer.h"
#include "renderer/VertexTypes.h"
#include "renderer/TrianglesCommand.h"
#include "renderer/ScissorCommand.h"
#include "renderer/QuadCommand.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLStateCache.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "renderer/VolatileTextureMgr.h"

// platform
#include "platform/Application.h"
#include "platform/GLView.h"
#include "platform/GLViewNull.h"
#include "platform/GLViewImpl.h"
#include "platform/GLViewOffscreen.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"

// ui and extension
#include "ui/CocosGUI.h"

// utils
#include "base/Utils.h"


// Audio, HTTP and the extension table view have headers of their own, as in the original engine:
//   #include "audio/SimpleAudioEngine.h"
//   #include "network/HttpClient.h"
//   #include "extensions/cocos-ext.h"


