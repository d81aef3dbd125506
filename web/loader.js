// The loading screen: fetches the game's code, its packed assets and its sounds with one progress
// bar, decodes the sounds, then starts the game. Tells the player plainly when the browser cannot
// run it (no WebAssembly, no WebGL). Registers the service worker that keeps the game offline.
"use strict";
(function () {
  const version = "@VERSION@";
  const files = @FILES@;  // [path, bytes] of what the game needs, made by the build
  const message = document.getElementById("message");
  const fill = document.getElementById("fill");
  const russian = /^ru\b/i.test(navigator.language || "");
  const texts = {
    loading: russian ? "Загрузка…" : "Loading…",
    noWasm: russian ? "Этот браузер не умеет запускать WebAssembly. Откройте игру в современном браузере."
                    : "This browser cannot run WebAssembly. Please open the game in a current browser.",
    noWebgl: russian ? "Этот браузер не даёт WebGL (графику). Включите аппаратное ускорение или откройте игру в другом браузере."
                     : "This browser offers no WebGL (graphics). Turn on hardware acceleration or open the game in another browser.",
    failed: russian ? "Игру не удалось загрузить. Проверьте соединение и обновите страницу."
                    : "The game could not be loaded. Check the connection and reload the page.",
    crashed: russian ? "Игра остановилась с ошибкой. Обновите страницу: ваши деньги сохранены."
                     : "The game stopped with an error. Reload the page: your money is kept.",
  };
  const started = performance.now();
  window.tallyhavenTimes = { started: started };

  function fail(text, detail) {
    document.getElementById("loading").classList.add("failed");
    document.body.classList.remove("ready");
    message.textContent = text;
    if (detail) console.error(detail);
  }

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn("no offline copy:", e));
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    fail(texts.noWasm);
    return;
  }
  // Making a context to ask costs a few hundred milliseconds on a slow device; the game's own
  // start finds out for certain and says so (showFailure "no-webgl").
  if (typeof WebGLRenderingContext === "undefined") {
    fail(texts.noWebgl);
    return;
  }
  message.textContent = texts.loading;

  const total = files.reduce((sum, f) => sum + f[1], 0) || 1;
  const got = new Map();
  function progress() {
    let sum = 0;
    for (const n of got.values()) sum += n;
    fill.style.width = Math.min(100, (100 * sum) / total).toFixed(1) + "%";
  }

  async function fetchBytes(path) {
    const response = await fetch(path + "?v=" + version);
    if (!response.ok) throw new Error(path + ": " + response.status);
    if (!response.body || !response.body.getReader) {
      const whole = await response.arrayBuffer();
      got.set(path, whole.byteLength);
      progress();
      return whole;
    }
    const reader = response.body.getReader();
    const parts = [];
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      length += value.length;
      got.set(path, length);
      progress();
    }
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const p of parts) {
      bytes.set(p, at);
      at += p.length;
    }
    return bytes.buffer;
  }

  const AudioContextClass = window.AudioContext || window.webkitAudioContext;
  const audioContext = AudioContextClass ? new AudioContextClass() : null;
  const sounds = {};
  function decode(bytes) {
    return new Promise((resolve, reject) => {
      // The older form with callbacks is the one every browser has.
      audioContext.decodeAudioData(bytes, resolve, reject);
    });
  }

  // The sounds are decoded while the game's code is compiled; the game starts when both are done.
  const soundLoads = files.filter(([path]) => path.startsWith("sounds/")).map(async ([path]) => {
    const bytes = await fetchBytes(path);
    if (!audioContext) return;
    try {
      sounds[path.slice(7).replace(/\.[^.]*$/, "")] = await decode(bytes);
    } catch (e) {
      console.warn("cannot decode", path, e);  // the game goes on without that sound
    }
  });
  const soundsReady = Promise.all(soundLoads).then(() => { window.tallyhavenTimes.sounds = performance.now(); });
  const codeLoads = files.filter(([path]) => !path.startsWith("sounds/")).map(async ([path]) => [path, await fetchBytes(path)]);

  Promise.all(codeLoads).then((results) => {
    const bytes = Object.fromEntries(results);
    window.tallyhavenTimes.loaded = performance.now();
    window.Module = {
      preRun: [() => {
        Module.addRunDependency("sounds");
        soundsReady.then(() => Module.removeRunDependency("sounds"), () => Module.removeRunDependency("sounds"));
      }],
      canvas: document.getElementById("canvas"),
      wasmBinary: bytes["tallyhaven.wasm"],
      getPreloadedPackage: () => bytes["tallyhaven.data"],
      locateFile: (path) => path + "?v=" + version,
      audioContext: audioContext,
      sounds: sounds,
      print: (t) => console.log(t),
      printErr: (t) => console.warn(t),
      showFailure: (what) => fail(what === "no-webgl" ? texts.noWebgl : texts.crashed, what),
      onGameFrame: () => { window.tallyhavenTimes.firstGameFrame = performance.now(); },
      onRuntimeInitialized: () => {
        window.tallyhavenTimes.running = performance.now();
        document.body.classList.add("ready");
      },
      onAbort: (what) => fail(texts.crashed, what),
    };
    const script = document.createElement("script");
    script.src = "tallyhaven.js?v=" + version;
    script.onerror = () => fail(texts.failed);
    document.body.appendChild(script);
  }).catch((e) => fail(texts.failed, e));
})();
