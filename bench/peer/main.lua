-- The scene of bench/frame_cost.cpp written for LÖVE: COUNT images of 40 x 40 content units
-- from 8 pictures (8 groups of COUNT / 8, each image rotating, tinted and fading, the groups
-- turning about the content origin) and 200 texts, in the 1563 x 2048 content area fitted
-- to the window as the engine fits it (one factor that covers the screen, centred). Frames
-- run back to back; after a second of warm-up, prints "fps: N" over SECONDS and the
-- processor time per frame, and quits.
--
--   love bench/peer COUNT SECONDS

local textures = 8
local textCount = 200
local fontFile = "/usr/share/fonts/truetype/bizud-gothic/BIZUDPGothic-Regular.ttf"
local contentW, contentH = 1563, 2048

-- The benchmark's pictures: 64 x 64, the outer colour with a 32 x 32 square of white at
-- alpha 200 in the middle. Colour bytes wrap as the C++ program's Uint8 casts do.
local function picture(index)
    local data = love.image.newImageData(64, 64)
    local r = (40 * index) % 256
    local g = (255 - 30 * index) % 256
    data:mapPixel(function(x, y)
        if x >= 16 and x < 48 and y >= 16 and y < 48 then
            return 1, 1, 1, 200 / 255
        end
        return r / 255, g / 255, 128 / 255, 1
    end)
    return love.graphics.newImage(data)
end

-- poseOf and groupRotation of bench/frame_cost.cpp.
local function groupRotation(g, f)
    return math.sin((f + g * 10) * 0.01) * 3.0
end

local function byte(v)
    return math.floor(v * 255 + 0.5) / 255
end

function love.run()
    local args = love.arg.parseGameArguments(arg)
    local count = tonumber(args[1]) or 2000
    local seconds = tonumber(args[2]) or 5
    local perGroup = math.max(1, math.floor(count / textures))

    local width, height = love.graphics.getDimensions()
    local scale = math.max(width / contentW, height / contentH)
    local originX = (contentW - width / scale) / 2
    local originY = (contentH - height / scale) / 2

    local images = {}
    for t = 0, textures - 1 do
        images[t] = picture(t)
    end
    local file = assert(io.open(fontFile, "rb"))
    local fontData = love.filesystem.newFileData(file:read("*a"), "BIZUDPGothic-Regular.ttf")
    file:close()
    local font = love.graphics.newFont(fontData, math.floor(30 * scale + 0.5))
    local texts = {}
    for i = 0, textCount - 1 do
        local text = love.graphics.newText(font, "問題" .. (i + 1) .. "：活用")
        texts[i] = {text = text, x = 120 + (i % 10) * 140, y = 1900 + math.floor(i / 10) * 28,
                    w = text:getWidth(), h = text:getHeight()}
    end

    local function draw(f)
        love.graphics.origin()
        love.graphics.clear(0, 0, 0, 1)
        love.graphics.push()
        love.graphics.scale(scale)
        love.graphics.translate(-originX, -originY)
        for g = 0, textures - 1 do
            love.graphics.push()
            love.graphics.rotate(math.rad(groupRotation(g, f)))
            local image = images[g]
            for i = 0, perGroup - 1 do
                local slot = i % 250
                local layer = math.floor(i / 250)
                local x = 200 + (slot % 25) * 46 + (layer * 11) % 46
                local y = 150 + math.floor(slot / 25) * 70 + g * 220 + (layer * 7) % 70
                local rotation = math.fmod(i * 7 + f * 2, 360)
                local alpha = 0.4 + 0.6 * math.abs(math.sin((i + f) * 0.05))
                local r = 0.5 + 0.5 * ((i * 37) % 100) / 100
                local gr = 0.5 + 0.5 * ((i * 53) % 100) / 100
                love.graphics.setColor(byte(r), byte(gr), 1, byte(alpha))
                love.graphics.draw(image, x, y, math.rad(rotation), 40 / 64, 40 / 64, 32, 32)
            end
            love.graphics.pop()
        end
        love.graphics.setColor(26 / 255, 26 / 255, 26 / 255, 1)
        for i = 0, textCount - 1 do
            local t = texts[i]
            love.graphics.draw(t.text, t.x, t.y, 0, 1 / scale, 1 / scale, t.w / 2, t.h / 2)
        end
        love.graphics.pop()
        love.graphics.present()
    end

    local frame = 0
    local started = love.timer.getTime()
    local measuring = false
    local measuredFrames = 0
    local cpuStarted = 0
    return function()
        love.event.pump()
        for name in love.event.poll() do
            if name == "quit" then
                return 0
            end
        end
        draw(frame)
        frame = frame + 1
        local now = love.timer.getTime()
        if not measuring and now - started >= 1.0 then
            measuring, started, measuredFrames, cpuStarted = true, now, 0, os.clock()
        elseif measuring then
            measuredFrames = measuredFrames + 1
            if now - started >= seconds then
                io.write(string.format("renderer: %s\n", select(4, love.graphics.getRendererInfo())))
                io.write(string.format("fps: %.1f\n", measuredFrames / (now - started)))
                -- os.clock: the processor time of the whole process, every thread.
                io.write(string.format("cpu_per_frame: %.3f ms\n",
                                       (os.clock() - cpuStarted) * 1000 / measuredFrames))
                io.stdout:flush()
                return 0
            end
        end
    end
end
