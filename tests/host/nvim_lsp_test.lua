-- Neovim's own LSP client on velloc --lsp, headless: diagnostics of an edit, completion and
-- hover on the sample script. Run as
--   VELLOC=path SCRIPT_DIR=path nvim --headless --clean -n -i NONE -c "luafile nvim_lsp_test.lua"
-- and exits with status 0 when every check held, 1 otherwise (what failed on stderr).
local failures = 0
local function check(ok, what)
  if not ok then
    failures = failures + 1
    io.stderr:write('FAIL: ' .. what .. '\n')
  else
    io.stderr:write('ok: ' .. what .. '\n')
  end
end

local dir = vim.fn.tempname()
vim.fn.mkdir(dir, 'p')
for _, name in ipairs({ 'shapes.vs', 'geometry.vs' }) do
  vim.fn.writefile(vim.fn.readfile(os.getenv('SCRIPT_DIR') .. '/' .. name), dir .. '/' .. name)
end
vim.cmd('edit ' .. dir .. '/shapes.vs')
local buf = vim.api.nvim_get_current_buf()

local id = vim.lsp.start_client({ name = 'velloc', cmd = { os.getenv('VELLOC'), '--lsp' }, root_dir = dir })
check(id ~= nil, 'the client started velloc --lsp')
vim.lsp.buf_attach_client(buf, id)
local client = vim.lsp.get_client_by_id(id)
check(vim.wait(10000, function() return client.initialized end), 'initialized')

-- Diagnostics: a misspelt call, as typed into the buffer.
local lines = vim.api.nvim_buf_get_lines(buf, 0, -1, false)
local row
for i, l in ipairs(lines) do
  if l:find('area%(2') then row = i end
end
vim.api.nvim_buf_set_lines(buf, row - 1, row, false, { (lines[row]:gsub('area%(', 'aera(')) })
local got = vim.wait(10000, function() return #vim.diagnostic.get(buf) > 0 end, 50)
check(got, 'diagnostics arrived after the edit')
local d = vim.diagnostic.get(buf)[1] or {}
check(d.message and d.message:find('aera') ~= nil, 'the message names the word: ' .. tostring(d.message))
check(d.lnum == row - 1 and d.col == lines[row]:find('area') - 1 and d.end_col == d.col + 4,
  'the range is the word: ' .. vim.inspect({ d.lnum, d.col, d.end_col }))
check(d.severity == vim.diagnostic.severity.ERROR, 'an error')
vim.api.nvim_buf_set_lines(buf, row - 1, row, false, { lines[row] })
check(vim.wait(10000, function() return #vim.diagnostic.get(buf) == 0 end, 50), 'gone once fixed')

-- Completion and hover, at "print(" in main.
local prow, pcol
for i, l in ipairs(lines) do
  local c = l:find('print%(')
  if c then prow, pcol = i - 1, c - 1 end
end
local params = { textDocument = { uri = vim.uri_from_bufnr(buf) }, position = { line = prow, character = pcol + 3 } }
local reply = client.request_sync('textDocument/completion', params, 5000, buf)
local items = reply and reply.result and (reply.result.items or reply.result) or {}
local print_item
for _, it in ipairs(items) do
  if it.label == 'print' then print_item = it end
end
check(print_item ~= nil, 'completion of "pri" offers print')
check(print_item and print_item.detail == 'void print(const string&in text)', 'with its declaration')
check(print_item and print_item.documentation and
  print_item.documentation.value:find('standard output') ~= nil, 'and its description')
reply = client.request_sync('textDocument/hover', params, 5000, buf)
local value = reply and reply.result and reply.result.contents.value or ''
check(value:find('void print%(const string&in text%)') ~= nil and value:find('newline') ~= nil,
  'hover shows declaration and description')

client.stop()
check(vim.wait(10000, function() return client.is_stopped() end, 50), 'the server stopped')
vim.fn.delete(dir, 'rf')
vim.cmd(failures == 0 and 'qall!' or 'cquit 1')
